#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing {

// Timed removal of a short-lived object: its colliders stop being solid after fallTime,
// so it drops through what held it, and the object is removed after destroyTime.
class SelfDestroy : public platform::Behaviour {
public:
    // Set by the template, in seconds.
    float fallTime = 1.0f;
    float destroyTime = 2.0f;

    void Start() override;
    const platform::OperationTable& Operations() const override;

private:
    platform::Routine Erase();
};

}  // namespace crossing
