#include "flow/failed_advice.h"

#include "core/game_context.h"
#include "core/scene_names.h"
#include "flow/game_controller.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"

namespace crossing {

namespace {

// The level ends when less than this is left on its clock.
constexpr float kLevelEnds = 1.0f;

}  // namespace

std::string FailedAdvice(const SharedGameState& game, const LevelRules& rules) {
    if (game.gameMode == kEndlessMode || game.level < LevelRules::kFirstLevel || game.level > LevelRules::kTopLevel)
        return "";
    const bool good = game.gameMode == kGoodMode;
    const int other = good ? LevelRules::kKillTally : LevelRules::kSaveTally;
    const int otherPoints = good ? game.KPL : game.SPL;
    if (otherPoints > rules.criteria[game.gameMode][other][game.level])
        return good ? "too many run over: hold 车辆 only while the road is clear"
                    : "too many got across: hold 行人 to keep the walkers at the kerb";
    if (game.gameTimer < kLevelEnds && !game.qualified)
        return good ? "runners score double: release 行人 at the blink"
                    : "runners score double: release 行人 and hold 车辆 at the blink";
    return "";
}

void FailedAdviceLine::Start() { driver = FindRef(names::kGameController); }

void FailedAdviceLine::Update(float) {
    const auto* driver = platform::ComponentOf<GameController>(this->driver);
    auto* text = GetObject().GetComponent<platform::Text>();
    if (driver == nullptr || text == nullptr) return;
    text->text = FailedAdvice(Game(*this), driver->rules);
}

}  // namespace crossing
