#pragma once

#include <glm/glm.hpp>

#include "platform/runtime/behaviour.h"

namespace crossing {

// The orbit camera on the camera pivot: sweeps by itself on the title, follows drags,
// pinches and the mouse wheel in play. The settings panel writes the three orbit values.
class CameraController : public platform::Behaviour {
public:
    platform::ObjectRef mainCamera;
    float rotateSpeed = 5.0f;
    float upDownSpeed = 5.0f;
    int upDown = 1;
    int clockwise = 2;
    glm::vec2 startPos{0.0f};
    float moveX = 0.0f;
    float moveY = 0.0f;
    float wheel = 0.0f;
    float currentPosition = 0.0f;
    float previousPosition = 0.0f;
    float moved = 0.0f;
    bool isPinched = false;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace crossing
