#pragma once

#include "settings/orbit_camera.h"

namespace crossing {

// The orbit camera for mouse and touch: drag, pinch and the mouse wheel. The settings
// panel writes its rotateSpeed, upDownSpeed and clockwise.
class CameraController final : public OrbitCamera {
public:
    static constexpr OrbitStyle kStyle{3.0f, PinchEnd::PointerRelease, true, std::nullopt};

    CameraController() : OrbitCamera(kStyle) {}
};

}  // namespace crossing
