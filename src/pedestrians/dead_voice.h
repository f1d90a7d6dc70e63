#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing {

// Sets the volume of a death's sound on its object to the 3D effects volume; plays nothing.
class DeadVoice : public platform::Behaviour {
public:
    void Start() override;
};

}  // namespace crossing
