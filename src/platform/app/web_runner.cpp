#include "platform/app/web_runner.h"

#include <emscripten.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "platform/app/replay_runner.h"
#include "platform/app/script_console.h"
#include "platform/app/window_runner.h"
#include "platform/prefs/store_health.h"
#include "platform/replay/input_recorder.h"
#include "platform/replay/replay_files.h"
#include "platform/replay/watch_request.h"
#include "platform/runtime/active_camera.h"
#include "platform/runtime/camera.h"
#include "platform/runtime/object.h"

namespace crossing::platform {

namespace {

// The store file as it stands; "" when there is none. The file's time cannot tell two
// commits apart (the page's file system keeps whole seconds) and its size seldom changes,
// so the page compares contents: a few pages, read from memory.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game and what the page's calls need of it, alive for the page's life.
struct WebGame {
    WebGame(const Options& options, std::ostream& err) : game(options, console, err), store(options.prefs) {}

    // Commits the store and, when its file changed, writes it back to IndexedDB. A write that
    // failed (a full quota, a private window) is tried again a few seconds later, or at once
    // when the page is going.
    // The page's own JavaScript inside is not C++ to format.
    // clang-format off
    void Keep(bool leaving = false) {
        game.FlushStore();
        const double now = emscripten_get_now() / 1000.0;
        Heard(EM_ASM_INT({
            const result = Module.crossingSyncResult | 0;
            Module.crossingSyncResult = 0;
            return result;
        }), now);
        if (!leaving && now < retryAt) return;
        std::string contents = Contents(store);
        const std::uint64_t replays = ReplaysWritten();
        // A page that is going also writes what waits for the write still running.
        const bool waiting = leaving && EM_ASM_INT({ return Module.crossingSyncAgain ? 1 : 0; });
        if (contents == written && replays == replaysWritten && !waiting) return;
        written = std::move(contents);
        replaysWritten = replays;
        // One write at a time; a change during one is written when it ends. The last one's
        // outcome is left for the next frame: 1 kept, 2 failed. A page that is going has no
        // later: its write starts at once, beside one still running.
        EM_ASM({
            if (Module.crossingSyncing && !$0) {
                Module.crossingSyncAgain = true;
                return;
            }
            Module.crossingSyncAgain = false;
            const sync = () => {
                Module.crossingSyncing = (Module.crossingSyncing | 0) + 1;
                FS.syncfs(false, (error) => {
                    Module.crossingSyncing -= 1;
                    if (error && !Module.crossingSyncFailedOnce) {
                        Module.crossingSyncFailedOnce = true;
                        console.error("crossing: cannot keep the settings and progress: " + error);
                    }
                    Module.crossingSyncResult = error ? 2 : 1;
                    if (Module.crossingSyncAgain) {
                        Module.crossingSyncAgain = false;
                        sync();
                    }
                });
            };
            sync();
        }, leaving ? 1 : 0);
    }
    // clang-format on

    // Kept replays live in a folder beside the store, on IndexedDB too.
    std::uint64_t ReplaysWritten() {
        Scene& scene = game.GetScene();
        ReplayShelf* shelf = scene.Has<InputRecorder>() ? scene.Shared<InputRecorder>().Shelf() : nullptr;
        return shelf != nullptr ? shelf->Written() : 0;
    }

    // What the last write back came to: the game shows a failure until one gets through.
    void Heard(int result, double now) {
        if (result == 0) return;
        const bool failed = result == 2;
        game.GetScene().Shared<StoreHealth>().failing = failed;
        if (!failed) return;
        written.clear();
        retryAt = now + kRetrySeconds;
    }

    static constexpr double kRetrySeconds = 5.0;
    // The console's lines answer here, so the page gets them back; anything else the game
    // prints reaches the browser's console at the next frame.
    std::ostringstream console;
    WindowGame game;
    std::filesystem::path store;
    // What IndexedDB holds of the store, and how many replays had been written then.
    std::string written;
    std::uint64_t replaysWritten = 0;
    // No write back before this page time, in seconds, after one failed.
    double retryAt = 0.0;
    std::string answer;
};

WebGame* page = nullptr;

// The page's shell downloads a kept replay and opens the browser's file picker; a chosen
// file comes back through crossing_open_replay.
// clang-format off
void HandReplayFiles(Scene& scene) {
    auto& files = scene.Shared<ReplayFiles>();
    files.download = [](const std::filesystem::path& file) {
        EM_ASM({ crossingDownload(UTF8ToString($0)); }, file.string().c_str());
    };
    files.choose = [] { EM_ASM({ crossingChooseReplay(); }); };
}
// clang-format on

// The page's tests see what a pinch or a drag did: `camera` answers the view's field of view
// and its heading, degrees about the vertical.
GameHooks WithCameraQuery(GameHooks game) {
    game.addConsoleCommands = [add = game.addConsoleCommands](ScriptConsole& console) {
        if (add) add(console);
        console.AddCommand({"camera", "camera", [&console](const ConsoleLine& line) -> std::string {
                                if (line.Count() != 1) return ScriptConsole::kUsage;
                                const Camera* camera = ActiveCamera(console.GetScene());
                                if (camera == nullptr) return "no camera is drawing";
                                const glm::vec3 ahead = camera->GetObject().transform.Forward();
                                console.Print(
                                    {{"fieldOfView", ScriptConsole::JsonNumber(camera->fieldOfView)},
                                     {"yaw", ScriptConsole::JsonNumber(glm::degrees(std::atan2(ahead.x, ahead.z)))}});
                                return "";
                            }});
    };
    return game;
}

void RunFrame(void*) {
    page->game.Frame();
    page->Keep();
    if (const std::string printed = page->console.str(); !printed.empty()) {
        std::cout << printed << std::flush;
        page->console.str("");
    }
}

}  // namespace

int RunWeb(const Options& options, const Environment& environment, const GameHooks& game, std::ostream& err) {
    auto web = std::make_unique<WebGame>(options, err);
    if (const int status = web->game.Open(environment, WithCameraQuery(game)); status != 0) return status;
    web->written = Contents(web->store);
    HandReplayFiles(web->game.GetScene());
    page = web.release();
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, false);
    return 0;
}

}  // namespace crossing::platform

extern "C" {

// One console line, run between frames; answers what it printed (JSON lines, or the error).
EMSCRIPTEN_KEEPALIVE const char* crossing_console(const char* line) {
    using crossing::platform::page;
    if (page == nullptr) return "";
    page->console.str("");
    page->game.RunConsoleLine(line);
    page->answer = page->console.str();
    page->console.str("");
    return page->answer.c_str();
}

// A replay file the person chose, copied by the page to the path: watched if it plays, else
// its one line is left for the list to show.
EMSCRIPTEN_KEEPALIVE void crossing_open_replay(const char* path) {
    using namespace crossing::platform;
    if (page == nullptr) return;
    Scene& scene = page->game.GetScene();
    Recording recording;
    std::string problem;
    if (!ReadOurReplay(path, recording, problem)) {
        scene.Shared<ReplayFiles>().problem = problem;
        scene.log.Write("The replay cannot be watched: " + problem + ".");
        return;
    }
    scene.Shared<ReplayFiles>().problem.clear();
    scene.Shared<WatchRequest>().file = path;
}

// The page is being hidden or closed: the game keeps its progress, and the store is
// committed and written back.
EMSCRIPTEN_KEEPALIVE void crossing_flush() {
    using crossing::platform::page;
    if (page == nullptr) return;
    page->game.Leaving();
    page->Keep(true);
}
}
