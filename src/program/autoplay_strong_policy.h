#pragma once

#include "program/autoplay_policy.h"

namespace crossing {

// Plays the lights' cycle to the goal's advantage. Walkers who are waiting at the kerb
// when the cycle's short "hurry" step comes run across and count double, saved or struck,
// so both goals save their walkers up for that step:
// - Good: the cars have the road while nobody is on it; the walkers are held at the kerb
//   until the hurry step, the cars are stopped a little before it, and the walkers run
//   across once no car that could no longer stop is near.
// - Evil: the cars queue at the red line while nobody is on the road, so none passes
//   cleanly; at the hurry step the runners and the whole queue are let go together, and
//   the cars keep the road while anyone is still on it.
class StrongPolicy : public AutoplayPolicy {
public:
    explicit StrongPolicy(AutoplayGoal goal) : goal_(goal) {}

    SwitchHolds Decide(const PlayerView& view) override;

private:
    AutoplayGoal goal_;
};

}  // namespace crossing
