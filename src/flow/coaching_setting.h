#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing {

// The settings panel's coaching toggle, on its own object: it shows the stored setting,
// and turned on it coaches again from the start, as for a new player. Its key is apart
// from the stored configuration.
class CoachingSetting : public platform::Behaviour {
public:
    // On creation, since the panel it sits on starts hidden.
    void Awake() override;
    // The toggle's handler.
    void Changed();
};

}  // namespace crossing
