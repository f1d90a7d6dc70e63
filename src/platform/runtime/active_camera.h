#pragma once

namespace crossing::platform {

class Camera;
class Scene;

// The camera the scene is seen and heard through: the first enabled one on a shown object,
// in the order the cameras were attached; nullptr when there is none.
const Camera* ActiveCamera(const Scene& scene);

}  // namespace crossing::platform
