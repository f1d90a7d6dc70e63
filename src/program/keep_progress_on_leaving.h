#pragma once

namespace crossing {

namespace platform {
class Scene;
}

// A game left in the middle (the page hidden or closed, the window closed) keeps the level
// reached and the best score as if it had ended there, raised only; the game itself goes on
// if the page comes back. Outside a game nothing happens.
void KeepProgressOnLeaving(platform::Scene& scene);

}  // namespace crossing
