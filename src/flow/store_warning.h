#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing {

// One short line on the screen while the store cannot keep settings and progress (the page's
// storage or the desktop's disk full or refused); the game goes on, and the line goes once a
// write gets through.
class StoreWarning : public platform::Behaviour {
public:
    void Update(float dt) override;
};

}  // namespace crossing
