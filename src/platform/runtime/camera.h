#pragma once

#include "platform/runtime/component.h"

namespace crossing::platform {

// A perspective camera; it looks along its object's forward (+z).
class Camera : public Component {
public:
    explicit Camera(float fieldOfView = 60.0f) : fieldOfView(fieldOfView) {}

    // Listed in the scene's ComponentList<Camera> while attached.
    void OnAttach() override;
    void OnRemove() override;

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 500.0f;
};

}  // namespace crossing::platform
