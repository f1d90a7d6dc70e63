#pragma once

namespace crossing::platform {
class Scene;
}

namespace crossing::scene {

// The game scene: the junction's driver, camera, sound and the whole interface.
void BuildStage01(platform::Scene& scene);

}  // namespace crossing::scene
