#include "platform/app/window_replay.h"

#include <memory>
#include <ostream>

#include "platform/app/game_hooks.h"
#include "platform/app/replay_player.h"
#include "platform/app/replay_runner.h"
#include "platform/app/window.h"
#include "platform/app/window_runner.h"
#include "platform/audio/openal_device.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/ui_events.h"

namespace crossing::platform {

namespace {

// The person's controls, read from the keys; the rest of their input turns the view.
struct Controls {
    bool paused = false;
    int speed = 1;
    bool restart = false;
    bool quit = false;

    // Answers whether the event is a control's.
    bool Read(const InputEvent& e) {
        if (e.kind != InputEvent::Kind::KeyDown && e.kind != InputEvent::Kind::KeyUp) return false;
        if (e.kind == InputEvent::Kind::KeyUp) return true;
        if (e.key == "Space") paused = !paused;
        else if (e.key == "1" || e.key == "2" || e.key == "4") speed = e.key[0] - '0';
        else if (e.key == "R") restart = true;
        else if (e.key == "Q") quit = true;
        return true;
    }
};

std::unique_ptr<ReplayPlayer> Watch(const Recording& recording, const GameHooks& game) {
    auto player = std::make_unique<ReplayPlayer>(recording, game);
    player->GetScene().Shared<UiEvents>().takesPresses = false;
    return player;
}

}  // namespace

int RunReplayWindow(const std::string& file, const Options& options, const Environment& environment,
                    const GameHooks& game, std::ostream& err) {
    Recording recording;
    std::string problem;
    if (!ReadOurReplay(file, recording, problem)) {
        err << "crossing: " << problem << '\n';
        return kUnplayableReplayStatus;
    }
    WindowSettings settings;
    settings.title = game.windowTitle;
    settings.fullscreen = options.windowMode == Options::WindowMode::Fullscreen;
    settings.width = options.width;
    settings.height = options.height;
    settings.framesPerSecond = options.maxFps;
    std::unique_ptr<Window> window = Window::Open(settings, problem);
    if (window == nullptr) {
        err << "crossing: " << problem << '\n';
        return kNoWindowStatus;
    }
    Renderer renderer(game.makeLook ? game.makeLook() : nullptr);
    const std::string font = environment("CROSSING_FONT").value_or("");
    UiRenderer ui(game.interfaceStrings, font.empty() ? UiFont::kDefaultPath : font);

    // The window's keys land here, apart from the replayed scene, whose widgets they would hold.
    Scene keys;
    Controls controls;
    std::unique_ptr<ReplayPlayer> player = Watch(recording, game);
    std::unique_ptr<AudioDevice> audio = OpenAudioDevice(player->GetScene().log);
    const bool toTheEnd = !options.screenshot.empty();
    double due = 0.0;
    for (;;) {
        const float seconds = window->PaceFrame();
        if (window->PollEvents(keys).closed) break;
        Input& input = player->GetScene().Shared<Input>();
        const Input& windowInput = keys.Shared<Input>();
        input.screenWidth = windowInput.screenWidth;
        input.screenHeight = windowInput.screenHeight;
        for (const InputEvent& e : keys.Shared<Input>().BeginFrame())
            if (!controls.Read(e)) input.Queue(e);
        if (controls.quit) break;
        if (controls.restart) {
            controls = {};
            audio.reset();
            player = Watch(recording, game);
            audio = OpenAudioDevice(player->GetScene().log);
            due = 0.0;
        }
        if (toTheEnd) {
            player->PlayToEnd();
            window->RequestScreenshot(options.screenshot);
        } else if (!controls.paused) {
            // Recorded frames run as fast as they were played, times the speed.
            due += static_cast<double>(seconds) * controls.speed;
            while (!player->Finished() && player->Difference().empty()) {
                const float step = player->GetRecording().frameTimes[player->Frame()];
                if (due < step) break;
                due -= step;
                player->Step();
            }
        }
        Scene& scene = player->GetScene();
        audio->Mirror(scene);
        window->FollowCursor(scene.Shared<Cursor>());
        const glm::ivec2 size = window->FramebufferSize();
        if (!ui.CoversScreen(scene, size)) renderer.Draw(scene, size);
        ui.Draw(scene, size, window->Pointer());
        for (const Screenshot& shot : window->SaveScreenshots())
            scene.log.Write(shot.problem.empty() ? "Screenshot saved to " + shot.path : shot.problem);
        window->Present();
        if (toTheEnd) break;
    }
    if (!player->Difference().empty()) err << "crossing: the replay " << file << " differs at " << player->Difference() << '\n';
    return 0;
}

}  // namespace crossing::platform
