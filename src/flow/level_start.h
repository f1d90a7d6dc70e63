#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing::platform {
class Animator;
}

namespace crossing {

// The level banner: its animation runs while "start" is set and clears it at its end.
class LevelStart : public platform::Behaviour {
public:
    platform::Animator* anim = nullptr;

    void Start() override;
    const platform::OperationTable& Operations() const override;

    void BrinkOff();
};

}  // namespace crossing
