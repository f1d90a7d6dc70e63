#include "platform/app/game_scene.h"

#include "platform/ads/ad_service.h"
#include "platform/app/user_data.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

void PrepareGameScene(Scene& scene, const Options& options, const Environment& environment,
                      const SceneRegistration& registerScenes, const char* firstScene) {
    scene.Provide<PreferenceStore>(OpenPreferenceStore(options, environment, scene.log));
    AdSettings& adverts = scene.Shared<AdService>().settings;
    adverts.appId = options.adAppId;
    adverts.interstitialId = options.adUnitId;
    registerScenes(scene);
    scene.LoadScene(firstScene);
    scene.ProcessSceneLoad();
}

}  // namespace crossing::platform
