/*
 * Plays a recorded game in a window with two scenes: the player's own, which is drawn and heard,
 * and a separate one that takes the window's events and holds the playback controls. Each window
 * frame polls into the second scene, picks out the keys that steer playback, passes the other
 * input on, and then steps the player through as many recorded frames as the elapsed time covers;
 * drawing follows as a separate call. Watching starts either inside a running game, from a request
 * left on its scene, or as a run of its own with its own window.
 */
#include "platform/app/window_replay.h"

#include <ostream>
#include <utility>

#include "platform/app/replay_player.h"
#include "platform/app/replay_runner.h"
#include "platform/app/window.h"
#include "platform/app/window_runner.h"
#include "platform/app/window_view.h"
#include "platform/audio/openal_device.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/replay/watch_request.h"
#include "platform/runtime/object.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/ui_events.h"

namespace crossing::platform {

// The controls are built once, into the key scene rather than the player's, so they outlive a
// restart, which replaces the player and its scene.
ReplayWatch::ReplayWatch(Recording recording, const GameHooks& game)
    : recording_(std::move(recording)), game_(game), keys_(std::make_unique<Scene>()) {
    if (game_.replay.watchControls) controls_ = game_.replay.watchControls(*keys_);
    Restart();
}

// Defined here because the header only forward-declares the player, the audio device and the
// scene, and a unique_ptr needs the complete type to delete one.
ReplayWatch::~ReplayWatch() = default;

void ReplayWatch::Restart() {
    // The old device was opened with the old scene's log, so it goes before the player that owns
    // that scene is replaced.
    audio_.reset();
    player_ = std::make_unique<ReplayPlayer>(recording_, game_);
    // The flag lives on the player's scene, so each new player needs it set again.
    player_->GetScene().Shared<UiEvents>().takesPresses = false;
    audio_ = OpenAudioDevice(player_->GetScene().log);
    paused_ = false;
    speed_ = 1;
    due_ = 0.0;
}

bool ReplayWatch::Frame(Window& window, float seconds) {
    const WindowEvents events = window.PollEvents(*keys_);
    if (events.closed) return false;
    // F12 keeps the frame, named by the replay's frame so it can be set beside the game's.
    if (events.screenshotKey)
        window.RequestScreenshot("crossing-replay-frame-" + std::to_string(player_->Frame()) + ".png");
    Input& input = player_->GetScene().Shared<Input>();
    const Input& windowInput = keys_->Shared<Input>();
    // The window reports its measures to the key scene alone; without this copy the replayed scene
    // would not follow a resize.
    input.screenWidth = windowInput.screenWidth;
    input.screenHeight = windowInput.screenHeight;
    input.pixelRatio = windowInput.pixelRatio;
    input.safeInsets = windowInput.safeInsets;
    // Restarting destroys the scene that `input` refers to, so the loop only notes the wish and
    // the restart waits until it ends.
    bool restart = false;
    for (InputEvent& e : keys_->Shared<Input>().BeginFrame()) {
        // Key presses are not passed on to the replayed scene, so it needs no releases either.
        if (e.kind == InputEvent::Kind::KeyUp) continue;
        const bool press = e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::TouchDown;
        // A press on a control is rewritten as its key, so a tap on the control for "2" runs the
        // same branch as typing 2.
        if (std::string key = press ? ControlAt(e.position) : ""; !key.empty()) {
            e.kind = InputEvent::Kind::KeyDown;
            e.key = std::move(key);
        }
        if (e.kind != InputEvent::Kind::KeyDown) {
            input.Queue(std::move(e));
            continue;
        }
        if (e.key == "Q") return false;
        // Only three one-character keys reach the speed branch, so the distance from '0' is the
        // speed: '4' gives 4.
        if (e.key == "Space")
            paused_ = !paused_;
        else if (e.key == "1" || e.key == "2" || e.key == "4")
            speed_ = e.key[0] - '0';
        else if (e.key == "R")
            restart = true;
    }
    // Comes before the pause test because a restart also clears the pause: R on a paused replay
    // plays at once.
    if (restart) Restart();
    // Paused time is not added to `due_`, so playback does not leap ahead when it resumes.
    if (paused_) return true;
    // Recorded frames run as fast as they were played, times the speed.
    due_ += static_cast<double>(seconds) * speed_;
    // At speed 4, a window frame of 0.02 s adds 0.08 s; with recorded frames of 0.03 s that plays
    // two and carries 0.02 s over. Finished is tested before the frame number indexes the times,
    // and a difference halts playback where it arose.
    while (!player_->Finished() && player_->Difference().empty()) {
        const float step = recording_.frameTimes[player_->Frame()];
        if (due_ < step) break;
        due_ -= step;
        player_->Step();
    }
    return true;
}

// Tests controls in list order, so the first hit wins where two overlap. A widget that is gone or
// inactive is passed over.
std::string ReplayWatch::ControlAt(glm::vec2 position) const {
    const ScreenLayout layout = ScreenLayout::Of(keys_->Shared<Input>());
    for (const WatchControl& control : controls_)
        if (const Object* widget = control.widget.Get();
            widget != nullptr && widget->ActiveInHierarchy() && BoxContains(layout.TouchBox(*widget), position))
            return control.key;
    return "";
}

std::vector<std::pair<std::string, glm::vec4>> ReplayWatch::ControlBoxes() const {
    const ScreenLayout layout = ScreenLayout::Of(keys_->Shared<Input>());
    std::vector<std::pair<std::string, glm::vec4>> boxes;
    // Gives the widget's Box, while presses are tested against its TouchBox, so the two need not
    // agree at the edges.
    for (const WatchControl& control : controls_)
        if (const Object* widget = control.widget.Get(); widget != nullptr && widget->ActiveInHierarchy())
            boxes.emplace_back(widget->name, layout.Box(*widget));
    return boxes;
}

void ReplayWatch::PlayToEnd() { player_->PlayToEnd(); }

void ReplayWatch::Draw(Window& window, WindowView& view, Renderer& renderer, UiRenderer& ui) {
    Scene& scene = player_->GetScene();
    audio_->Mirror(scene);
    window.FollowCursor(scene.Shared<Cursor>());
    const glm::ivec2 size = window.FramebufferSize();
    if (!ui.CoversScreen(scene, size)) view.Draw(renderer, scene, size);
    ui.Draw(scene, size, window.Pointer());
    // Drawn second so that the controls lie over the replay's own interface.
    if (!controls_.empty()) ui.Draw(*keys_, size, window.Pointer());
    for (const Screenshot& shot : window.SaveScreenshots())
        scene.log.Write(shot.problem.empty() ? "Screenshot saved to " + shot.path : shot.problem);
}

const std::string& ReplayWatch::Difference() const { return player_->Difference(); }

std::uint32_t ReplayWatch::Frame() const { return player_->Frame(); }

bool TakeWatchRequest(Scene& scene, const GameHooks& game, std::unique_ptr<ReplayWatch>& watching) {
    if (watching != nullptr) return true;
    if (!scene.Has<WatchRequest>() || scene.Shared<WatchRequest>().file.empty()) return false;
    // The request is emptied before the file is read, so a bad file is logged once and not again
    // on every frame.
    const std::string file = std::exchange(scene.Shared<WatchRequest>().file, {}).string();
    Recording recording;
    std::string problem;
    if (!ReadOurReplay(file, recording, problem)) {
        scene.log.Write("The replay cannot be watched: " + problem + ".");
        return false;
    }
    watching = std::make_unique<ReplayWatch>(std::move(recording), game);
    return true;
}

int RunReplayWindow(const std::string& file, const Options& options, const Environment& environment,
                    const GameHooks& game, std::ostream& err) {
    Recording recording;
    std::string problem;
    // Read before the window opens, so an unplayable file ends the run without showing one.
    if (!ReadOurReplay(file, recording, problem)) {
        err << "crossing: " << problem << '\n';
        return kUnplayableReplayStatus;
    }
    std::unique_ptr<Window> window = Window::Open(WindowSettingsFor(options, game), problem);
    if (window == nullptr) {
        err << "crossing: " << problem << '\n';
        return kNoWindowStatus;
    }
    WindowView view;
    Renderer renderer(game.makeLook ? game.makeLook() : nullptr);
    const std::string font = environment("CROSSING_FONT").value_or("");
    UiRenderer ui(game.interfaceStrings, font.empty() ? UiFont::kDefaultPath : font);
    ReplayWatch watch(std::move(recording), game);
    if (!options.screenshot.empty()) {
        watch.PlayToEnd();
        watch.HideControls();
        // Requested before Draw, which is where waiting screenshots are written.
        window->RequestScreenshot(options.screenshot);
        watch.Draw(*window, view, renderer, ui);
        window->Present();
    } else {
        while (watch.Frame(*window, window->PaceFrame())) {
            watch.Draw(*window, view, renderer, ui);
            window->Present();
        }
    }
    if (!watch.Difference().empty())
        err << "crossing: the replay " << file << " differs at " << watch.Difference() << '\n';
    return 0;
}

}  // namespace crossing::platform
