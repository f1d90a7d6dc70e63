#include "flow/title_stars.h"

#include "core/player_texts.h"
#include "flow/level_grade.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"

namespace crossing {

std::string TitleStarsText(int earned) {
    return std::string("<color=yellow>") + texts::kStarEarned + " " + std::to_string(earned) + "</color>" +
           texts::kTitleStars;
}

void TitleStars::Update(float) {
    // The stars change only during a game, while the title is hidden: it reads the store
    // when it shows again.
    const double now = GetScene().time.time;
    const bool shownAgain = now - lastShown > kShownAgainAfter || now < lastShown;
    lastShown = now;
    if (!shownAgain && read) return;
    read = true;
    if (auto* text = GetObject().GetComponent<platform::Text>())
        text->text = TitleStarsText(StarsEarned(GetScene().Shared<platform::PreferenceStore>(), mode));
}

}  // namespace crossing
