#pragma once

#include <memory>
#include <string>

#include "program/autoplay_view.h"

namespace crossing {

enum class AutoplayGoal { Good, Evil };

// Which of the two signal switches a policy wants held down.
struct SwitchHolds {
    bool pedestrian = false;
    bool vehicle = false;
    bool operator==(const SwitchHolds&) const = default;
};

// Decides the switch holds from what a player sees, and from nothing else: it is handed
// the view and answers holds, so it can neither read the scene nor touch anything else.
class AutoplayPolicy {
public:
    virtual ~AutoplayPolicy() = default;
    // Called once a frame.
    virtual SwitchHolds Decide(const PlayerView& view) = 0;
};

// The holds that give the road to those wanted: a switch is held where the cycle disagrees.
SwitchHolds HoldsFor(const PlayerView& view, bool pedestriansGo, bool vehiclesGo);

// The named policy ("strong", "simple", "novice", "idle", or "wrong": the goal's opposite,
// as a player who has it the wrong way round plays) for the goal; null for another name.
std::unique_ptr<AutoplayPolicy> MakePolicy(const std::string& name, AutoplayGoal goal);

}  // namespace crossing
