#include "program/autoplay_policy.h"

#include "program/autoplay_novice_policy.h"
#include "program/autoplay_simple_policy.h"
#include "program/autoplay_strong_policy.h"

namespace crossing {

namespace {

// Leaves the lights to their own cycle.
class IdlePolicy : public AutoplayPolicy {
public:
    SwitchHolds Decide(const PlayerView&) override { return {}; }
};

// Good played the wrong way round: the vehicle switch held down all level, running the
// walkers over.
class HeldVehicleSwitchPolicy : public AutoplayPolicy {
public:
    SwitchHolds Decide(const PlayerView&) override { return {false, true}; }
};

}  // namespace

SwitchHolds HoldsFor(const PlayerView& view, bool pedestriansGo, bool vehiclesGo) {
    return {view.cyclePedestriansGo != pedestriansGo, view.cycleVehiclesGo != vehiclesGo};
}

std::unique_ptr<AutoplayPolicy> MakePolicy(const std::string& name, AutoplayGoal goal) {
    if (name == "strong") return std::make_unique<StrongPolicy>(goal);
    if (name == "simple") return std::make_unique<SimplePolicy>(goal);
    if (name == "novice") return std::make_unique<NovicePolicy>(goal);
    if (name == "idle") return std::make_unique<IdlePolicy>();
    // Evil played the wrong way round helps the walkers across as Good would.
    if (name == "wrong" && goal == AutoplayGoal::Evil) return std::make_unique<StrongPolicy>(AutoplayGoal::Good);
    if (name == "wrong") return std::make_unique<HeldVehicleSwitchPolicy>();
    return nullptr;
}

}  // namespace crossing
