#pragma once

namespace crossing::platform {
class Scene;
}

namespace crossing::scene {

// The first scene: a title card that leads to the game on "Jump".
void BuildSplash(platform::Scene& scene);

}  // namespace crossing::scene
