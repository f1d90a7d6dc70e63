#pragma once

namespace crossing {

namespace platform {
class Scene;
}

// A game left in the middle of a level pauses, through the pause button's own click so
// the resume button shows; nothing happens outside PLAYING or while the button refuses.
void PauseForLostFocus(platform::Scene& scene);

}  // namespace crossing
