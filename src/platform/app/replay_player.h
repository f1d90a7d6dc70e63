#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/frame_loop.h"
#include "platform/app/game_hooks.h"
#include "platform/replay/recording.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

// Plays a recording back on a scene of its own, built as the recorded run's was (its seed,
// its store, its day, its first scene), frame by frame with the recorded time steps and
// actions, and checks the game's tallies against the recorded ones after every frame.
class ReplayPlayer {
public:
    ReplayPlayer(const Recording& recording, const GameHooks& game);

    Scene& GetScene() { return scene_; }
    const Recording& GetRecording() const { return recording_; }
    // The next frame to run.
    std::uint32_t Frame() const { return frame_; }
    bool Finished() const { return frame_ >= recording_.FrameCount(); }
    // Runs the next frame; false once finished or once the game has left the recording.
    bool Step();
    // Runs to the end or to the first difference.
    void PlayToEnd();
    // Empty while the game follows the recording; else one line: the frame and the field.
    const std::string& Difference() const { return difference_; }
    // The tallies at the end of the last frame run, as the recording's finals are kept.
    const NamedNumbers& Finals() const { return finals_; }

private:
    void Apply(const RecordedAction& action);
    void Check();
    void Differ(const std::string& what);

    Recording recording_;
    GameHooks game_;
    Scene scene_;
    FrameLoop loop_;
    std::uint32_t frame_ = 0;
    std::size_t nextAction_ = 0;
    std::size_t nextChange_ = 0;
    std::vector<std::int64_t> recorded_;
    NamedNumbers finals_;
    std::string difference_;
};

}  // namespace crossing::platform
