#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/behaviour.h"

namespace crossing {

// Draws the game's own cursor, pressed while the left button is held, and keeps the
// pointer inside the window until Escape frees it; each Escape press flips that.
class MouseCursor : public platform::Behaviour {
public:
    // Image names, set by the scene.
    std::string cursorNormal;
    std::string cursorPressed;
    glm::vec2 hotSpot{16.0f, 8.0f};
    bool isLocked = false;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace crossing
