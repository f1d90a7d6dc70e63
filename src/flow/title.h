#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing {

// The splash screen: the "Jump" button leads into the game scene.
class Title : public platform::Behaviour {
public:
    void Update(float dt) override;
};

}  // namespace crossing
