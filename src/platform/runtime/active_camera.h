#pragma once

namespace crossing::platform {

class Camera;
class Scene;

// The camera the scene is seen and heard through: the first enabled one on a shown object,
// in creation order; nullptr when there is none.
const Camera* ActiveCamera(const Scene& scene);

}  // namespace crossing::platform
