#pragma once

#include <string>

#include "core/game_state.h"
#include "flow/level_rules.h"
#include "platform/runtime/behaviour.h"

namespace crossing {

// One line on the game-over screen naming what would have won the level just lost,
// read from how it was lost: its time ran out short of the target, or the other tally
// went over its limit. An aborted game and Endless mode get none.
std::string FailedAdvice(const SharedGameState& game, const LevelRules& rules);

// Writes the advice on its text while the game-over screen shows.
class FailedAdviceLine : public platform::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;

private:
    platform::ObjectRef driver;
};

}  // namespace crossing
