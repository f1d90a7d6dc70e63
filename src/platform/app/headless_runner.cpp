#include "platform/app/headless_runner.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "core/scene_names.h"
#include "pedestrians/enemy_move1.h"
#include "platform/ads/ad_service.h"
#include "platform/app/frame_loop.h"
#include "platform/app/script_console.h"
#include "platform/app/user_data.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene.h"
#include "vehicles/car1.h"
#include "vehicles/explosion.h"

namespace crossing::platform {

namespace {

// What `objects TAG` shows of the pedestrians, vehicles and blast spheres.
void AddGameFields(ScriptConsole& console) {
    using Json = ScriptConsole::Json;
    console.AddFields<EnemyMove1>([](const EnemyMove1& walker, Json& entry) {
        entry["phase"] = walker.phase;
        entry["speed"] = ScriptConsole::JsonNumber(walker.speed);
        entry["isBreaking"] = walker.isBreaking;
        entry["isAction"] = walker.isAction;
        entry["triggerIndex"] = walker.triggerIndex;
        entry["dead"] = walker.dead;
    });
    console.AddFields<Car1>([](const Car1& car, Json& entry) {
        entry["speed"] = ScriptConsole::JsonNumber(car.speed);
        entry["isBreaking"] = car.isBreaking;
        entry["isRampage"] = car.isRampage;
        entry["combo"] = car.combo;
        entry["destructCount"] = ScriptConsole::JsonNumber(car.destructCount);
        entry["checkSphere"] = car.checkSphere;
    });
    console.AddFields<Explosion>([](const Explosion& blast, Json& entry) {
        entry["combo"] = blast.combo;
        entry["s"] = ScriptConsole::JsonNumber(blast.s);
    });
}

}  // namespace

int RunHeadless(const Options& options, const Environment& environment, const SceneRegistration& registerScenes,
                std::istream& in, std::ostream& out, std::ostream& err) {
    std::ifstream script;
    if (!options.script.empty()) {
        std::error_code ignored;
        if (std::filesystem::is_directory(options.script, ignored)) {
            err << "crossing: the script " << options.script << " is a folder; pass a file of console commands\n";
            return kUnreadableScriptStatus;
        }
        script.open(options.script);
        if (!script) {
            err << "crossing: cannot read the script " << options.script << ": " << std::strerror(errno) << '\n';
            return kUnreadableScriptStatus;
        }
    }
    if (!options.headless)
        err << "crossing: the game window is not built yet; running the headless console instead\n";

    Scene scene(options.seed);
    scene.Provide<PreferenceStore>(OpenPreferenceStore(options, environment, scene.log));
    AdSettings& adverts = scene.Shared<AdService>().settings;
    adverts.appId = options.adAppId;
    adverts.interstitialId = options.adUnitId;
    registerScenes(scene);
    // The console drives the game directly; the window starts with the splash screen.
    scene.LoadScene(options.headless ? names::kStageScene : names::kSplashScene);
    scene.ProcessSceneLoad();

    FrameLoop loop(scene);
    ScriptConsole console(scene, loop, out);
    AddGameFields(console);
    const int status = console.Run(script.is_open() ? static_cast<std::istream&>(script) : in);
    scene.Shared<PreferenceStore>().Flush();
    return status;
}

}  // namespace crossing::platform
