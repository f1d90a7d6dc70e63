#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/command_line.h"
#include "platform/app/frame_loop.h"
#include "platform/app/game_hooks.h"
#include "platform/app/headless_runner.h"
#include "platform/app/script_console.h"
#include "platform/app/script_file.h"
#include "platform/app/view_resolution.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

class AudioDevice;
class ReplayWatch;
class Renderer;
class UiRenderer;
class Window;
class WindowView;
struct WindowSettings;

// Exit status when the window cannot open: no display, or no OpenGL 3.3.
inline constexpr int kNoWindowStatus = 2;

// The game in its window, one frame per call, so that a browser can drive the loop too.
class WindowGame {
public:
    WindowGame(const Options& options, std::ostream& out, std::ostream& err);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Sets the scene up and opens the window: 0, or the exit status (one line on err says why).
    int Open(const Environment& environment, const GameHooks& game);
    // One frame: input, the game (or the script's next line), sound, drawing. False once the
    // program should end: the window closed, the game quit, or the --screenshot is taken.
    bool Frame();
    // Flushes the store, as when a person quits (waiting up to 5 s for a busy one); answers the
    // exit status, as a headless run's.
    int Close();
    Scene& GetScene() { return scene_; }
    // The page is going or the window closing: the game keeps what it would lose.
    void Leaving();
    // Makes every store write so far permanent.
    void FlushStore();
    // Runs one console line now, its answer printed to the game's out; false when it failed.
    bool RunConsoleLine(std::string_view line);

private:
    bool ReadScript();
    void RunScriptLine();
    static bool AtEnd(std::istream& in);
    // A --script line is still to run.
    bool Scripted() const { return script_.IsOpen() && !scriptEnded_; }
    std::string ScreenshotCommand(const ConsoleLine& line);
    std::string ResolutionQuery(const ConsoleLine& line);
    std::string WatchingQuery(const ConsoleLine& line);

    Options options_;
    GameHooks game_;
    std::ostream& err_;
    Scene scene_;
    FrameLoop loop_;
    ScriptConsole console_;
    std::unique_ptr<AudioDevice> audio_;
    // The window holds the OpenGL context: it goes after what draws with it.
    std::unique_ptr<Window> window_;
    // Where the renderer draws: its context, on a page, is the view's own.
    std::unique_ptr<WindowView> view_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    ViewResolution resolution_;
    // A replay the game asked to show in its place (WatchRequest), while it is watched.
    std::unique_ptr<ReplayWatch> watching_;
    ScriptFile script_;
    int lineNumber_ = 0;
    bool scriptEnded_ = true;
    bool failed_ = false;
};

// The window the options ask for, under the game's title.
WindowSettings WindowSettingsFor(const Options& options, const GameHooks& game);

// Runs the program in a window: the scene set up as for headless runs but opening on the
// game's window scene, the person's input, the 3D view and the interface, the store flushed at
// the end, also when a stop signal or a lost display ends the run. With --script, one console
// line runs between frames, read as it runs (the game then moves only through the script) and
// `screenshot FILE` lines save the frame drawn after them; with --screenshot, the frame after
// the script is saved and the program quits.
// Answers 0, 1 when a script command failed, 2 when the window or the script cannot open, and
// otherwise as RunHeadless.
int RunWindow(const Options& options, const Environment& environment, const GameHooks& game, std::ostream& out,
              std::ostream& err);

}  // namespace crossing::platform
