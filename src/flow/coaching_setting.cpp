/*
 * Copies the stored coaching setting to the toggle when the object is created, and writes it back
 * when the toggle changes.
 */
#include "flow/coaching_setting.h"

#include "flow/coach_lines.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"

namespace crossing {

void CoachingSetting::Awake() {
    // A scene built only to be looked at has no store.
    if (!GetScene().Has<platform::PreferenceStore>()) return;
    // An absent key counts as on, the same default that Coach uses.
    if (auto* toggle = GetObject().GetComponent<platform::Toggle>())
        toggle->SetIsOn(GetScene().Shared<platform::PreferenceStore>().GetInt(kCoachingKey, 1) != 0);
}

void CoachingSetting::Changed() {
    const auto* toggle = GetObject().GetComponent<platform::Toggle>();
    if (toggle == nullptr) return;
    auto& store = GetScene().Shared<platform::PreferenceStore>();
    store.SetInt(kCoachingKey, toggle->IsOn() ? 1 : 0);
    if (toggle->IsOn())
        for (CoachLine line : kCoachLines) {
            // Both counts have to go, since either one at its limit keeps a line from showing.
            // Turning the setting off leaves them as they are.
            store.SetInt(CoachShownKey(line), 0);
            store.SetInt(CoachDoneKey(line), 0);
        }
    store.Flush();
}

}  // namespace crossing
