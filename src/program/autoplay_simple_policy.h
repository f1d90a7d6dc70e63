#pragma once

#include "program/autoplay_policy.h"

namespace crossing {

// Looks at the junction as it is this frame: a good player gives the road to whoever is
// on it or near it; an evil one holds the cars until someone is on the road and lets
// people off the kerb when cars are near.
class SimplePolicy : public AutoplayPolicy {
public:
    explicit SimplePolicy(AutoplayGoal goal) : goal_(goal) {}

    SwitchHolds Decide(const PlayerView& view) override;

private:
    AutoplayGoal goal_;
};

}  // namespace crossing
