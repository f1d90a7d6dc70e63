/*
 * Fits a scene out from the command line's options and builds its first scene, and tells a script
 * console which fields of three game components `objects` prints. The two functions are
 * independent: one works on a Scene, the other only hands writers to a ScriptConsole.
 */
#include "platform/app/game_scene.h"

#include "pedestrians/enemy_move1.h"
#include "platform/ads/ad_service.h"
#include "platform/app/script_console.h"
#include "platform/app/user_data.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene.h"
#include "vehicles/car1.h"
#include "vehicles/explosion.h"

namespace crossing::platform {

void PrepareGameScene(Scene& scene, const Options& options, const Environment& environment,
                      const SceneRegistration& registerScenes, const char* firstScene) {
    // The store and the advert ids go in before anything is built, so the objects of the first
    // scene can already find them.
    scene.Provide<PreferenceStore>(OpenPreferenceStore(options, environment, scene.log));
    AdSettings& adverts = scene.Shared<AdService>().settings;
    adverts.appId = options.adAppId;
    adverts.interstitialId = options.adUnitId;
    registerScenes(scene);
    scene.LoadScene(firstScene);
    // FrameLoop makes this call at the end of a frame; making it here builds the scene without a
    // frame having to run.
    scene.ProcessSceneLoad();
}

void AddGameFields(ScriptConsole& console) {
    using Json = ScriptConsole::Json;
    console.AddFields<EnemyMove1>([](const EnemyMove1& walker, Json& entry) {
        entry["phase"] = walker.phase;
        // Floats go through JsonNumber so that 0.1f prints as 0.1 and not as its widened double.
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

}  // namespace crossing::platform
