#include "platform/app/scene_setup.h"

#include "platform/ads/ad_service.h"
#include "platform/app/game_hooks.h"
#include "platform/app/user_data.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

void PrepareScene(Scene& scene, const Options& options, const Environment& environment, const GameHooks& game,
                  const std::string& firstScene) {
    scene.Provide<PreferenceStore>(OpenPreferenceStore(options, environment, scene.log));
    AdSettings& adverts = scene.Shared<AdService>().settings;
    adverts.appId = options.adAppId;
    adverts.interstitialId = options.adUnitId;
    adverts.cardText = game.advertText;
    if (game.registerScenes) game.registerScenes(scene);
    scene.LoadScene(firstScene);
    scene.ProcessSceneLoad();
}

}  // namespace crossing::platform
