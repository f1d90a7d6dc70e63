#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/replay/recording.h"
#include "platform/replay/replay_hooks.h"
#include "platform/replay/replay_shelf.h"

namespace crossing::platform {

class Scene;

// Records a run from its first frame: each frame's time step, what a person did to the
// widgets, the scenes it moved to; and, while the game says one is being played, its
// tallies. When a game ends its recording is kept (LastGame) and handed to the shelf.
class InputRecorder {
public:
    // Made before the run's first scene is built, with the store as the run starts. It
    // lives as long as the scene: the widgets tell it what they hear.
    InputRecorder(Scene& scene, ReplayHooks hooks, std::uint32_t seed, std::unique_ptr<ReplayShelf> shelf);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The first scene is built: it is the one playback builds.
    void SceneBuilt();
    // Called by the frame loop around each frame.
    void BeforeFrame(float unscaledSeconds);
    void AfterFrame();

    // The last game that ended in this run, if one did.
    const Recording* LastGame() const { return lastGame_ ? &*lastGame_ : nullptr; }
    ReplayShelf* Shelf() { return shelf_.get(); }

private:
    Scene& scene_;
    ReplayHooks hooks_;
    std::unique_ptr<ReplayShelf> shelf_;
    Recording run_;
    std::string sceneName_;
    bool playing_ = false;
    std::vector<std::int64_t> tallies_;
    std::optional<Recording> lastGame_;
};

// The tallies a game ends with: its own, then its score under ReplayShelf::kScore.
NamedNumbers FinalTallies(const GameReport& report);

}  // namespace crossing::platform
