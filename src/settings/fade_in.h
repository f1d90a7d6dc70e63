#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing {

// Sits on a fade image and switches it off when the scene calls Disable.
class FadeIn : public platform::Behaviour {
public:
    const platform::OperationTable& Operations() const override;

    // The object stays; only its image stops drawing.
    void Disable();
};

}  // namespace crossing
