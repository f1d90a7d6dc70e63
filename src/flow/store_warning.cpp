#include "flow/store_warning.h"

#include "platform/prefs/preference_store.h"
#include "platform/prefs/store_health.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"

namespace crossing {

void StoreWarning::Update(float) {
    platform::Scene& scene = GetScene();
    // The page's storage reports through the runner; a file store answers for itself.
    const bool failing =
        scene.Shared<platform::StoreHealth>().failing ||
        (scene.Has<platform::PreferenceStore>() && scene.Shared<platform::PreferenceStore>().SavingFails());
    if (auto* line = GetObject().GetComponent<platform::Text>()) line->enabled = failing;
}

}  // namespace crossing
