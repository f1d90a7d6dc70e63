/*
 * Runs a one-way phase machine: Start skips to Done when the stored flag is set, Update enters
 * Showing on the first playing frame, and Dismiss or the time limit ends it.
 */
#include "flow/first_run_hint.h"

#include "core/game_context.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/text.h"

namespace crossing {

void FirstRunHint::Start() {
    Show(false);
    if (GetScene().Shared<platform::PreferenceStore>().GetInt(kSeenKey, 0) != 0) phase = Phase::Done;
}

void FirstRunHint::Update(float dt) {
    if (phase == Phase::Waiting && Game(*this).state == GameState::PLAYING) {
        phase = Phase::Showing;
        Show(true);
        auto& store = GetScene().Shared<platform::PreferenceStore>();
        // Stored as the hint appears, not as it goes, so quitting during the eight seconds still
        // counts as seen.
        store.SetInt(kSeenKey, 1);
        store.Flush();
        return;
    }
    if (phase != Phase::Showing) return;
    shownFor += dt;
    if (shownFor >= kShownSeconds) Dismiss();
}

void FirstRunHint::Dismiss() {
    // A hold while still Waiting changes nothing, so the hint can yet appear.
    if (phase != Phase::Showing) return;
    phase = Phase::Done;
    Show(false);
}

void FirstRunHint::Show(bool shown) {
    for (platform::Text* text : GetObject().GetComponents<platform::Text>()) text->enabled = shown;
    if (auto* image = GetObject().GetComponent<platform::Image>()) image->enabled = shown;
}

}  // namespace crossing
