#pragma once

#include <array>
#include <string>

namespace crossing {

// Targets and limits by [mode][tally][level], tally kSaveTally or kKillTally
// (score/level_verdict.h); [m][m][level] is mode m's success target and [m][1-m][level] its failure limit.
// Index 0 of every level table is a placeholder.
struct LevelRules {
    static constexpr int kLevels = 21;
    static constexpr int kFirstLevel = 1;
    static constexpr int kTopLevel = 20;
    static constexpr int kModes = 3;

    std::array<std::array<std::array<int, kLevels>, 2>, kModes> criteria{};
    std::array<std::array<std::string, 2>, kModes> criteriaMsg{};
    std::array<float, kLevels> defaultTimer{};
    // The level-20 success targets as built; the level cap starts from them.
    std::array<int, 2> reservedCriteria{};

    // Fills every table with its built values.
    void Build();
};

}  // namespace crossing
