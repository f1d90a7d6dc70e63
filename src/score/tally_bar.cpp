/*
 * Each frame this asks the level verdict for the bound of one tally and turns it into a bar and
 * caption. Start keeps a handle to the verdict, and Update resolves it again every time. Without a
 * verdict, a points member or a bound, both parts are hidden and nothing else runs.
 */
#include "score/tally_bar.h"

#include <algorithm>
#include <optional>

#include "core/game_context.h"
#include "core/player_texts.h"
#include "core/scene_names.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "score/level_verdict.h"

namespace crossing {

namespace {

const glm::vec4 kGoalColour(0.3f, 0.8f, 0.42f, 1.0f);
const glm::vec4 kQualifiedColour(1.0f, 0.84f, 0.2f, 1.0f);
const glm::vec4 kLimitColour(0.95f, 0.3f, 0.22f, 1.0f);

}  // namespace

void TallyBar::Start() { driver = HandleOf(FindComponent<LevelVerdict>(names::kGameController)); }

void TallyBar::Update(float) {
    const SharedGameState& game = Game(*this);
    auto* verdict = platform::ComponentOf<LevelVerdict>(driver);
    const std::optional<LevelBound> bound =
        verdict != nullptr && levelPoints != nullptr ? verdict->Bound(tally) : std::nullopt;
    for (const platform::ObjectRef& part : {fill, caption})
        if (platform::Object* o = part.Get()) o->SetActive(bound.has_value());
    if (!bound) return;

    const int rule = bound->points;
    const bool goal = bound->target;
    // A rule of zero or less gives a full bar, which also avoids dividing by zero.
    const float share =
        rule > 0 ? std::clamp(static_cast<float>(game.*levelPoints) / static_cast<float>(rule), 0.0f, 1.0f) : 1.0f;
    const auto* track = GetObject().GetComponent<platform::UiRect>();
    if (auto* rect = platform::ComponentOf<platform::UiRect>(fill); rect != nullptr && track != nullptr) {
        // Shrinking about the centre would move both ends, so the centre shifts to hold the left
        // edge still: a 200 wide track centred at 100 with share 0.75 gives width 150, centre 75.
        rect->size = {track->size.x * share, track->size.y};
        rect->centre = {track->centre.x - track->size.x * 0.5f + rect->size.x * 0.5f, track->centre.y};
    }
    if (auto* image = platform::ComponentOf<platform::Image>(fill))
        image->color = !goal ? kLimitColour : game.qualified ? kQualifiedColour : kGoalColour;

    std::string text = (goal ? texts::kGoal : texts::kLimit) + std::to_string(rule);
    // shownCaption changes only together with the text component, so a caption that could not be
    // resolved is tried again next frame.
    if (text != shownCaption)
        if (auto* shown = platform::ComponentOf<platform::Text>(caption)) shown->text = shownCaption = text;
}

}  // namespace crossing
