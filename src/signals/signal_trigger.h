#pragma once

#include <vector>

#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"
#include "signals/guarded_walker.h"

namespace crossing {

// What tells the two crossing guards apart: the side of the road their pedestrians head for.
struct SignalTriggerDescription {
    // Sign of the destination marker's z that the guard takes: -1 below 0, +1 above.
    float side = 0.0f;
};

// A crossing guard: holds the walkers waiting in its volume and tells each to stop, go or
// run by the signal controller's pedestrian table.
class SignalTrigger : public platform::Behaviour {
public:
    explicit SignalTrigger(const SignalTriggerDescription& description) : description_(&description) {}

    // The pedestrians inside the volume heading this guard's way, in order of entry.
    std::vector<platform::ObjectRef> inTrigger;
    // Entry counter; never reset, so numbers stay unique within this guard.
    int newIndex = 0;
    int targetIndex = 0;
    int state = 0;
    int mode = 0;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    const platform::OperationTable& Operations() const override;

    // Applies the signal rule to one pedestrian object.
    void SingleControl(platform::Object& pede);
    void MultipleControl();
    // Drops the first entry whose pedestrian carries that number; nothing if none does.
    void RemoveFromArray(int target);
    void ClearArray();

private:
    // The walker of a pedestrian collider heading this guard's way, or nullptr.
    GuardedWalker* Accepted(platform::Collider& other) const;

    const SignalTriggerDescription* description_ = nullptr;
};

}  // namespace crossing
