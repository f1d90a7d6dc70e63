#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing {

// Turns a title element clockwise, as the viewer sees it, at 10 degrees a second.
class RotateTitle : public platform::Behaviour {
public:
    void Update(float dt) override;
};

}  // namespace crossing
