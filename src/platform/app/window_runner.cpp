/*
 * Runs the game in its window, one frame per call. Opening builds things in dependency order:
 * script, window, view, renderer, interface, sound, then the prepared scene and the console
 * commands; the frame function uses them without checking, so it may run only after a successful
 * open. Each frame goes to a watched replay, to the next script line or to the game loop, and the
 * last two share the sound and drawing steps that follow. Script and screenshot failures gather in
 * one flag that closing turns into the exit status, once the preference store is flushed.
 */
#include "platform/app/window_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/pixel_density.h"
#include "platform/app/replay_runner.h"
#include "platform/app/scene_setup.h"
#include "platform/app/stop_signals.h"
#include "platform/app/window.h"
#include "platform/app/window_replay.h"
#include "platform/app/window_view.h"
#include "platform/audio/openal_device.h"
#include "platform/input/cursor.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_look.h"
#include "platform/render/ui_renderer.h"

namespace crossing::platform {

namespace {

// Names another font file for the interface.
constexpr const char* kFontVariable = "CROSSING_FONT";

// A fresh name in the current folder for a screenshot taken with F12.
std::string ScreenshotName() {
    const std::time_t now = std::time(nullptr);
    char stamp[32] = "";
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string name = std::string("crossing-") + stamp + ".png";
    // The stamp counts whole seconds, so a second shot within one gets "-2" after the stamp, the
    // next "-3", until a name is free.
    for (int n = 2; std::filesystem::exists(name); ++n)
        name = std::string("crossing-") + stamp + "-" + std::to_string(n) + ".png";
    return name;
}

// The store of the window that is open, for a library that ends the program itself: Xlib
// calls exit when the display goes away.
PreferenceStore* storeAtExit = nullptr;

// Runs inside exit, which does not unwind the stack, so a WindowGame local to a running function
// still exists and its store can be flushed. A null pointer means the game closed normally or
// never got as far as having a store to save.
void SaveAtExit() {
    if (storeAtExit == nullptr) return;
    const bool saved = storeAtExit->FinalFlush();
    storeAtExit = nullptr;
    std::fprintf(stderr, "crossing: the game was ended without a quit (the display lost?); %s\n",
                 saved ? "settings and progress saved" : "some changes were not saved");
}

}  // namespace

// The loop and the console are handed the scene, and the console the loop too, so the header must
// keep declaring scene, loop and console in that order: members are initialised in declaration
// order, whatever this list says.
WindowGame::WindowGame(const Options& options, std::ostream& out, std::ostream& err)
    : options_(options), err_(err), scene_(options.seed), loop_(scene_), console_(scene_, loop_, out) {}

WindowGame::~WindowGame() = default;

int WindowGame::Open(const Environment& environment, const GameHooks& game) {
    game_ = game;
    CatchStopSignals();
    // Checked before the window opens, so a wrong script path fails without showing one.
    if (!options_.script.empty() && !ReadScript()) return kUnreadableScriptStatus;
    WindowSettings settings = WindowSettingsFor(options_, game_);
    const ForcedDensity density = ParseForcedDensity(environment(kPixelRatioVariable).value_or(""));
    // A density problem is only reported; opening goes on.
    if (!density.problem.empty()) err_ << "crossing: " << density.problem << '\n';
    settings.pixelRatio = density.ratio;
    std::string problem;
    window_ = Window::Open(settings, problem);
    if (window_ == nullptr) {
        err_ << "crossing: " << problem << '\n';
        return kNoWindowStatus;
    }
    view_ = std::make_unique<WindowView>();
    std::string device;
    {
        // `drawing` lives just for this block: the renderer is made and the device named while it
        // exists, since on a page the view has a context of its own.
        const WindowView::Drawing drawing(*view_);
        renderer_ = std::make_unique<Renderer>(game_.makeLook ? game_.makeLook() : nullptr);
        device = Renderer::DeviceName();
    }
    if (!renderer_->Error().empty()) {
        const std::string& error = renderer_->Error();
        // Keeps the message to one line. Without a newline, find gives npos and substr takes the
        // whole text.
        err_ << "crossing: OpenGL 3.3 cannot draw the game: " << error.substr(0, error.find('\n')) << '\n';
        return kNoWindowStatus;
    }
    const std::string font = environment(kFontVariable).value_or("");
    ui_ = std::make_unique<UiRenderer>(game_.interfaceStrings, font.empty() ? UiFont::kDefaultPath : font);

    audio_ = OpenAudioDevice(scene_.log);
    // Called ahead of PrepareScene, so whatever the hook leaves on the scene is already there when
    // the setup begins.
    if (game_.onWindowOpened) game_.onWindowOpened(scene_, {device, audio_->Audible()});
    PrepareScene(scene_, options_, environment, game_, game_.windowScene);
#if !defined(__EMSCRIPTEN__)
    // A static, so the handler is registered once per process however often a game is opened; the
    // pointer is set afresh each time.
    static const bool registered = std::atexit(SaveAtExit) == 0;
    if (registered) storeAtExit = &scene_.Shared<PreferenceStore>();
#endif
    // The handlers capture `this`, which stays valid: the game owns the console and can be neither
    // copied nor moved.
    console_.AddCommand(
        {"screenshot", "screenshot FILE", [this](const ConsoleLine& line) { return ScreenshotCommand(line); }});
    console_.AddCommand(
        {"resolution", "resolution", [this](const ConsoleLine& line) { return ResolutionQuery(line); }});
    AddReplayCommands(console_);
    console_.AddCommand({"watching", "watching", [this](const ConsoleLine& line) { return WatchingQuery(line); }});
    if (game_.addConsoleCommands) game_.addConsoleCommands(console_);
    return 0;
}

bool WindowGame::Frame() {
    const float seconds = window_->PaceFrame();
    // While a replay is watched, the game beneath stands still: neither its loop nor its script
    // runs. When the watching ends, control falls through and the game has its own frame in the
    // same call.
    if (TakeWatchRequest(scene_, game_, watching_) && watching_->Frame(*window_, seconds)) {
        watching_->Draw(*window_, *view_, *renderer_, *ui_);
        window_->Present();
        return true;
    }
    watching_.reset();
    const WindowEvents events = window_->PollEvents(scene_);
    if (events.closed || StopSignal() != 0) {
        Leaving();
        return false;
    }
    // Taken once, before the line runs, because running the last line changes the answer. In that
    // frame this stays true, while the later call to Scripted() gives false and so marks the frame
    // as the last.
    const bool scripted = Scripted();
    // While a script runs, it alone moves the game, so its runs repeat.
    if (events.focusLost && !scripted && game_.onFocusLost) game_.onFocusLost(scene_);
    if (events.screenshotKey) window_->RequestScreenshot(ScreenshotName());
    if (scripted)
        RunScriptLine();
    else
        loop_.RunFrame(seconds);
    if (scene_.QuitRequested()) {
#if defined(__EMSCRIPTEN__)
        // A page has nothing to quit to: the game goes on.
        scene_.CancelQuit();
#else
        return false;
#endif
    }
    audio_->Mirror(scene_);

    // A script's run ends with its last line, as it does without a window.
    const bool last = !Scripted() && (!options_.script.empty() || !options_.screenshot.empty());
    // Asked for before the drawing below, so this very frame is saved. With --screenshot and no
    // script, that is the first frame.
    if (last && !options_.screenshot.empty()) window_->RequestScreenshot(options_.screenshot);
    // A hidden or minimised window draws nothing and waits for the display's events instead.
    if (!last && !scripted && !window_->ScreenshotPending() && window_->Hidden()) {
        // The game has already moved and its sound is mirrored, so only drawing is skipped. Last
        // frames, scripted frames and those with a screenshot waiting are drawn even when hidden.
        window_->RestWhileHidden();
        return true;
    }
    window_->FollowCursor(scene_.Shared<Cursor>());
    const glm::ivec2 size = window_->FramebufferSize();
    // The frame's time is added before the share is read, so it can already affect the drawing of
    // this frame.
    resolution_.AddFrame(seconds, window_->PixelRatio());
    view_->SetShare(resolution_.FramebufferShare(window_->PixelRatio()));
    if (!ui_->CoversScreen(scene_, size)) view_->Draw(*renderer_, scene_, size);
    ui_->Draw(scene_, size, window_->Pointer());
    for (const Screenshot& shot : window_->SaveScreenshots()) {
        scene_.log.Write(shot.problem.empty() ? "Screenshot saved to " + shot.path : shot.problem);
        // A screenshot that could not be written makes the exit status report a failure, though
        // the game goes on.
        if (!shot.problem.empty()) failed_ = true;
    }
    window_->Present();
    return !last;
}

int WindowGame::Close() {
    // Cleared first, so the exit handler neither flushes a second time nor reaches a store
    // destroyed along with this game.
    storeAtExit = nullptr;
    return EndingStatus(failed_ ? 1 : 0, scene_.Shared<PreferenceStore>().FinalFlush(), err_);
}

void WindowGame::Leaving() {
    if (game_.onLeaving) game_.onLeaving(scene_);
}

void WindowGame::FlushStore() { scene_.Shared<PreferenceStore>().Flush(); }

bool WindowGame::RunConsoleLine(std::string_view line) { return console_.RunLine(line, 1); }

bool WindowGame::ReadScript() {
    std::error_code ignored;
    // Opening a folder for reading can succeed on Linux, hence the separate test. With the error
    // code passed, a missing path does not throw here; it is reported by the failed open below.
    if (std::filesystem::is_directory(options_.script, ignored)) {
        err_ << "crossing: the script " << options_.script << " is a folder; pass a file of console commands\n";
        return false;
    }
    // Read as it runs, a line a frame: the window opens at once, whatever the file's size.
    if (!script_.Open(options_.script)) {
        err_ << "crossing: cannot read the script " << options_.script << ": " << std::strerror(errno) << '\n';
        return false;
    }
    // An empty script counts as ended from the start, so the first frame is also the last.
    scriptEnded_ = AtEnd(script_);
    return true;
}

// Peeks through the buffer: no character is consumed, and the stream's end-of-file flag stays
// unset, as it would not with peek().
bool WindowGame::AtEnd(std::istream& in) { return in.rdbuf()->sgetc() == std::char_traits<char>::eof(); }

void WindowGame::RunScriptLine() {
    const bool ran = console_.RunNextLine(script_, ++lineNumber_);
    // The flag is never cleared, so one failed line decides the exit status even if later ones
    // succeed.
    if (console_.AnyFailed()) failed_ = true;
    // Looking ahead, so the frame of the last line is the script's last frame.
    scriptEnded_ = !ran || AtEnd(script_);
}

// Whether a replay is being watched in the window, and how far it has played.
std::string WindowGame::WatchingQuery(const ConsoleLine& line) {
    // The count includes the command word itself: 1 means no arguments, and `screenshot FILE`
    // counts 2.
    if (line.Count() != 1) return ScriptConsole::kUsage;
    ScriptConsole::Json j;
    j["watching"] = watching_ != nullptr;
    if (watching_ != nullptr) {
        j["frame"] = watching_->Frame();
        j["frames"] = watching_->Frames();
        j["matches"] = watching_->Difference().empty();
        j["screen"] = {window_->FramebufferSize().x, window_->FramebufferSize().y};
        for (const auto& [name, box] : watching_->ControlBoxes()) j["controls"][name] = {box.x, box.y, box.z, box.w};
    }
    console_.Print(j);
    return "";
}

// The frame drawn after this line is saved.
std::string WindowGame::ScreenshotCommand(const ConsoleLine& line) {
    if (line.Count() != 2) return ScriptConsole::kUsage;
    window_->RequestScreenshot(std::string(line.Arg(1)));
    return "";
}

// How finely the 3D view is drawn now, for a driver measuring frame rates.
std::string WindowGame::ResolutionQuery(const ConsoleLine& line) {
    if (line.Count() != 1) return ScriptConsole::kUsage;
    const float ratio = window_->PixelRatio();
    // `viewShare` is computed just as Frame computes the share it gives the view, from the same
    // ratio.
    console_.Print({{"pixelRatio", ScriptConsole::JsonNumber(ratio)},
                    {"viewPerCss", ScriptConsole::JsonNumber(resolution_.PerCss(ratio))},
                    {"viewShare", ScriptConsole::JsonNumber(resolution_.FramebufferShare(ratio))},
                    {"viewCanvas", view_->OwnCanvas()}});
    return "";
}

// Leaves the pixel ratio unset, since it comes from the environment and not from the options;
// WindowGame::Open adds it.
WindowSettings WindowSettingsFor(const Options& options, const GameHooks& game) {
    WindowSettings settings;
    settings.title = game.windowTitle;
    settings.fullscreen = options.windowMode == Options::WindowMode::Fullscreen;
    settings.width = options.width;
    settings.height = options.height;
    settings.framesPerSecond = options.maxFps;
    return settings;
}

int RunWindow(const Options& options, const Environment& environment, const GameHooks& game, std::ostream& out,
              std::ostream& err) {
    WindowGame window(options, out, err);
    // Every failure in Open comes before the scene is prepared, so returning without Close skips
    // no needed flush.
    if (const int status = window.Open(environment, game); status != 0) return status;
    while (window.Frame()) {
    }
    return window.Close();
}

}  // namespace crossing::platform
