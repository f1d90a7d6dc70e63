#pragma once

#include <array>
#include <string>

#include "core/levels.h"

namespace crossing {

// Targets and limits by [mode][tally][level], tally kSaveTally or kKillTally
// (score/level_verdict.h); [m][m][level] is mode m's success target and [m][1-m][level] its failure limit.
// Index 0 of every level table is a placeholder. Built from the levels table; the game
// raises the top level's targets as a game climbs past it.
struct LevelRules {
    static constexpr int kModes = 3;

    std::array<std::array<std::array<int, levels::kLevels>, 2>, kModes> criteria{};
    std::array<std::array<std::string, 2>, kModes> criteriaMsg{};
    std::array<float, levels::kLevels> defaultTimer{};
    // The level-20 success targets as built; the level cap starts from them.
    std::array<int, 2> reservedCriteria{};

    // Fills every table with its built values.
    void Build();
};

}  // namespace crossing
