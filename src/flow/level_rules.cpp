/*
 * Fills the rule tables from columns of the levels table, placing each mode's target under its own
 * tally and its limit under the other.
 */
#include "flow/level_rules.h"

#include "core/game_state.h"
#include "core/player_texts.h"
#include "score/level_verdict.h"

namespace crossing {

void LevelRules::Build() {
    using levels::Level;
    criteria = {{
        {{levels::Column(&Level::goodTarget), levels::Column(&Level::goodLimit)}},
        {{levels::Column(&Level::evilLimit), levels::Column(&Level::evilTarget)}},
        {{{}, {}}},
    }};
    // Read from criteria, so it must come after it; being copies, these keep the built targets
    // when criteria is raised.
    reservedCriteria = {criteria[kGoodMode][kSaveTally][levels::kTopLevel],
                        criteria[kEvilMode][kKillTally][levels::kTopLevel]};
    criteriaMsg = {{
        {texts::kTargetCaption, texts::kLimitCaption},
        {texts::kLimitCaption, texts::kTargetCaption},
        {texts::kEndlessCaption, texts::kEndlessCaption},
    }};
    defaultTimer = levels::Column(&Level::seconds);
}

}  // namespace crossing
