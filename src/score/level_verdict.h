#pragma once

#include <optional>

#include "platform/runtime/behaviour.h"

namespace crossing {

// The two points tallies a level sets a bound on, as the level rules number them.
inline constexpr int kSaveTally = 0;
inline constexpr int kKillTally = 1;

// What the running level makes of a points tally: a target to pass, or a limit not to pass.
struct LevelBound {
    int points = 0;
    bool target = false;
};

enum class Verdict { Open, Qualified, Failed };

// The level's verdict on the points the panels count. The game's driver gives it: a panel
// counts and shows, and asks here what its points mean for the level.
class LevelVerdict : public platform::Behaviour {
public:
    // This level's bound on the tally's points; none in a mode without targets.
    virtual std::optional<LevelBound> Bound(int tally) const = 0;
    // The tally's level points now stand at `points`: past a target the level qualifies,
    // past a limit the game fails, within the same call.
    virtual Verdict Judge(int tally, int points) = 0;
};

}  // namespace crossing
