#include "flow/store_warning.h"

#include "platform/prefs/store_health.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"

namespace crossing {

void StoreWarning::Update(float) {
    if (auto* line = GetObject().GetComponent<platform::Text>())
        line->enabled = GetScene().Shared<platform::StoreHealth>().failing;
}

}  // namespace crossing
