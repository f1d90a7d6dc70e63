/*
 * Works out one line of advice from the state a lost game left behind, and writes it to the text
 * on this object at each update.
 */
#include "flow/failed_advice.h"

#include "core/game_context.h"
#include "core/levels.h"
#include "core/player_texts.h"
#include "core/scene_names.h"
#include "flow/game_controller.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"
#include "score/level_verdict.h"

namespace crossing {

namespace {

// The level ends when less than this is left on its clock.
constexpr float kLevelEnds = 1.0f;

}  // namespace

// Returns an empty string when there is nothing to advise. The mode and level tests come first
// because both values index the criteria table.
std::string FailedAdvice(const SharedGameState& game, const LevelRules& rules) {
    if (game.gameMode == kEndlessMode || game.level < levels::kFirstLevel || game.level > levels::kTopLevel) return "";
    const bool good = game.gameMode == kGoodMode;
    const int other = good ? kKillTally : kSaveTally;
    const int otherPoints = good ? game.KPL : game.SPL;
    // The bound itself is still allowed: with a limit of 200, 200 points pass and 201 bring this
    // advice. It comes before the time test, so it wins when both hold.
    if (otherPoints > rules.criteria[game.gameMode][other][game.level])
        return good ? texts::kAdviceGoodKills : texts::kAdviceEvilSaves;
    if (game.gameTimer < kLevelEnds && !game.qualified) return good ? texts::kAdviceGoodTime : texts::kAdviceEvilTime;
    return "";
}

void FailedAdviceLine::Start() { driver = FindRef(names::kGameController); }

// Reads the driver's own rules, the table the level was judged by.
void FailedAdviceLine::Update(float) {
    const auto* driver = platform::ComponentOf<GameController>(this->driver);
    auto* text = GetObject().GetComponent<platform::Text>();
    if (driver == nullptr || text == nullptr) return;
    text->text = FailedAdvice(Game(*this), driver->rules);
}

}  // namespace crossing
