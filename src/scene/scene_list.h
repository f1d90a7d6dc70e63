#pragma once

namespace crossing::platform {
class Scene;
}

namespace crossing::scene {

// Registers the game's scenes ("Splash", "Stage01") and their templates with a scene.
void RegisterScenes(platform::Scene& scene);

}  // namespace crossing::scene
