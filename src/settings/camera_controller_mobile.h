#pragma once

#include "settings/orbit_camera.h"

namespace crossing {

// The orbit camera for touch screens: drag and pinch, no wheel; it sets its own orbit
// values and the settings panel leaves it alone.
class CameraControllerMobile final : public OrbitCamera {
public:
    static constexpr OrbitStyle kStyle{4.0f, PinchEnd::FingersLifted, false, OrbitValues{5.0f, 3.0f, 2}};

    CameraControllerMobile() : OrbitCamera(kStyle) {}
};

}  // namespace crossing
