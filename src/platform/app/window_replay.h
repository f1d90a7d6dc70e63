#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/app/command_line.h"
#include "platform/app/game_hooks.h"
#include "platform/replay/recording.h"
#include "platform/replay/replay_hooks.h"

namespace crossing::platform {

class AudioDevice;
class ReplayPlayer;
class Renderer;
class Scene;
class UiRenderer;
class Window;
class WindowView;

// A replay watched in a window: the recorded game plays on its own while the person turns
// the view. Space pauses, 1, 2 and 4 set the speed, R plays it again from the start, Q ends
// the watching, F12 saves the frame in the current folder.
class ReplayWatch {
public:
    ReplayWatch(Recording recording, const GameHooks& game);
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    // One window frame of the watching; false once the person ends it.
    bool Frame(Window& window, float seconds);
    // Plays the rest at once, as a screenshot of the end needs.
    void PlayToEnd();
    // Draws the junction alone, as a screenshot set beside the game's wants.
    void HideControls() { controls_.clear(); }
    // Draws the replayed scene.
    void Draw(Window& window, WindowView& view, Renderer& renderer, UiRenderer& ui);
    // Empty while the game follows the recording.
    const std::string& Difference() const;
    // The next recorded frame to play, and how many there are.
    std::uint32_t Frame() const;
    std::uint32_t Frames() const { return recording_.FrameCount(); }
    // Each control's name and its box on the screen now, in pixels.
    std::vector<std::pair<std::string, glm::vec4>> ControlBoxes() const;

private:
    void Restart();
    // The key a press here stands for, when it lands on a control; else "".
    std::string ControlAt(glm::vec2 position) const;

    Recording recording_;
    GameHooks game_;
    std::unique_ptr<ReplayPlayer> player_;
    std::unique_ptr<AudioDevice> audio_;
    // The window's keys land here, apart from the replayed scene, whose widgets they would
    // hold; so do the controls drawn over it.
    std::unique_ptr<Scene> keys_;
    std::vector<WatchControl> controls_;
    bool paused_ = false;
    int speed_ = 1;
    double due_ = 0.0;
};

// Starts watching the replay the scene's game asked for (WatchRequest), if it did and the
// file plays; answers whether a replay is being watched. A file that will not play is a
// line on the scene's log.
bool TakeWatchRequest(Scene& scene, const GameHooks& game, std::unique_ptr<ReplayWatch>& watching);

// Watches a replay file in a window of its own until the person quits; with --screenshot,
// the replay plays at once to its end, whose frame is saved, and the program quits.
// Answers 0, or 2 when the replay cannot be played or the window cannot open (one line on err).
int RunReplayWindow(const std::string& file, const Options& options, const Environment& environment,
                    const GameHooks& game, std::ostream& err);

}  // namespace crossing::platform
