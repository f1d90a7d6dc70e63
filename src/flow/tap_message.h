#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing {

// The tap prompt of the game-over screen: shows 3 s after MessageOn unless MessageOff
// comes first.
class TapMessage : public platform::Behaviour {
public:
    const platform::OperationTable& Operations() const override;

    void MessageOn();
    void MessageOff();
    platform::Routine Message();

private:
    void SetVisible(bool visible);
};

}  // namespace crossing
