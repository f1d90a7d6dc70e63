#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing {

// The time display: the level time left, in whole seconds cut toward zero.
class Timer : public platform::Behaviour {
public:
    void Update(float dt) override;
};

}  // namespace crossing
