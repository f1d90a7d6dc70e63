/*
 * Fills a fresh scene in a fixed order: preferences, advert settings and the day go in first, then
 * an input recorder if the game reports, and only then are the game's scenes registered and the
 * first one built. Code that runs while that scene is built can therefore already find those
 * services.
 */
#include "platform/app/scene_setup.h"

#include "platform/ads/ad_service.h"
#include "platform/app/game_hooks.h"
#include "platform/app/user_data.h"
#include "platform/prefs/preference_store.h"
#include "platform/replay/input_recorder.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

void PrepareScene(Scene& scene, const Options& options, const Environment& environment, const GameHooks& game,
                  const std::string& firstScene) {
    scene.Provide<PreferenceStore>(OpenPreferenceStore(options, environment, scene.log));
    AdSettings& adverts = scene.Shared<AdService>().settings;
    adverts.appId = options.adAppId;
    adverts.interstitialId = options.adUnitId;
    adverts.cardText = game.advertText;
    scene.Shared<Calendar>().day = Today(environment, scene.log);
    // A run whose game reports nothing (a game no person plays) records nothing.
    InputRecorder* recorder = nullptr;
    if (game.replay.report) {
        const auto folder = UserReplayFolder(options, environment);
        // Without a replay folder the recorder is still provided, only with a null shelf.
        recorder = &scene.Provide(std::make_unique<InputRecorder>(
            scene, game.replay, options.seed, folder ? std::make_unique<ReplayShelf>(*folder) : nullptr));
    }
    if (game.registerScenes) game.registerScenes(scene);
    scene.LoadScene(firstScene);
    scene.ProcessSceneLoad();
    // Called after ProcessSceneLoad, once the first scene's objects exist.
    if (recorder != nullptr) recorder->SceneBuilt();
}

}  // namespace crossing::platform
