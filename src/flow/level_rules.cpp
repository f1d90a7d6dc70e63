#include "flow/level_rules.h"

#include "core/game_state.h"

namespace crossing {

void LevelRules::Build() {
    using levels::Level;
    criteria = {{
        {{levels::Column(&Level::goodTarget), levels::Column(&Level::goodLimit)}},
        {{levels::Column(&Level::evilLimit), levels::Column(&Level::evilTarget)}},
        {{{}, {}}},
    }};
    reservedCriteria = {criteria[kGoodMode][kSaveTally][levels::kTopLevel],
                        criteria[kEvilMode][kKillTally][levels::kTopLevel]};
    criteriaMsg = {{
        {"成功分数      ", "失败分数      "},
        {"失败分数      ", "成功分数      "},
        {"无尽模式", "无尽模式"},
    }};
    defaultTimer = levels::Column(&Level::seconds);
}

}  // namespace crossing
