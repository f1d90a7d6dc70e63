#pragma once

#include <deque>

#include "program/autoplay_change_limit.h"
#include "program/autoplay_simple_policy.h"

namespace crossing {

// A new player: the simple policy's obvious play, with a person's limits. It acts on what
// it saw kReactionSeconds ago, changes the switches no more than kChangesPerSecond times
// in any second, and heeds only the walkers and vehicles within kAttention units of the
// middle of the crossing.
class NovicePolicy : public AutoplayPolicy {
public:
    static constexpr float kReactionSeconds = 0.3f;
    static constexpr int kChangesPerSecond = 2;
    static constexpr float kAttention = 12.0f;

    explicit NovicePolicy(AutoplayGoal goal) : simple_(goal) {}

    SwitchHolds Decide(const PlayerView& view) override;

private:
    SimplePolicy simple_;
    // What it has seen and not yet acted on, oldest first.
    std::deque<PlayerView> seen_;
    ChangeLimit pace_{kChangesPerSecond};
    SwitchHolds holds_;
};

}  // namespace crossing
