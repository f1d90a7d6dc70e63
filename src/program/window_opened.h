#pragma once

namespace crossing {

namespace platform {
class Scene;
struct OpenedWindow;
}  // namespace platform

// Tells the game what the window opened with: the drawing device, for the first run's
// quality, and whether sound is heard, in which case the clips are made (or read back from
// the user's cache) on other threads while the first scene is built.
void OnWindowOpened(platform::Scene& scene, const platform::OpenedWindow& window);

}  // namespace crossing
