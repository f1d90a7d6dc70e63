#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

// What a crossing guard knows of a walker in its volume: where it heads, the number the
// guard gave it on entry, and the guard's two orders, stop and run. Pedestrians are
// walkers; the guards know nothing else of them.
class GuardedWalker : public platform::Behaviour {
public:
    // The destination marker: its side of the road says which guard takes the walker.
    platform::ObjectRef destination;
    int triggerIndex = 0;
    // Running: ordered in the last seconds of green, or out of patience.
    bool isAction = false;
    // The stop order.
    bool isBreaking = false;
};

}  // namespace crossing
