#include "flow/level_rules.h"

#include "core/game_state.h"
#include "score/level_verdict.h"

namespace crossing {

void LevelRules::Build() {
    criteria = {{
        {{{0, 300, 400, 500, 700, 900, 1200, 1500, 1800, 2200, 2600, 3000, 3500, 4000, 4500, 5000, 5000, 5000, 5000, 5500, 6000},
          {0, 300, 300, 300, 300, 400, 400, 500, 500, 600, 600, 700, 700, 700, 800, 800, 800, 800, 800, 800, 800}}},
        {{{0, 400, 400, 400, 400, 500, 500, 600, 600, 700, 700, 700, 700, 700, 800, 800, 800, 800, 800, 800, 800},
          {0, 200, 300, 400, 500, 600, 800, 1200, 1600, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5000, 5000, 5000, 5500, 6000}}},
        {{{}, {}}},
    }};
    reservedCriteria = {criteria[kGoodMode][kSaveTally][kTopLevel], criteria[kEvilMode][kKillTally][kTopLevel]};
    criteriaMsg = {{
        {"成功分数      ", "失败分数      "},
        {"失败分数      ", "成功分数      "},
        {"无尽模式", "无尽模式"},
    }};
    defaultTimer[0] = 0.0f;
    for (int level = kFirstLevel; level < kLevels; ++level) defaultTimer[level] = level <= 5 ? 120.0f : level <= 10 ? 150.0f : 180.0f;
}

}  // namespace crossing
