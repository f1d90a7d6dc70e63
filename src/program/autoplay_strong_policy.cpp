#include "program/autoplay_strong_policy.h"

#include <cmath>

#include "core/junction_geometry.h"

#include "signals/signal_control.h"

namespace crossing {

namespace {

// The cycle's step before the hurry step, and how long it lasts once the game runs.
constexpr int kStepBeforeHurry = SignalControl::kPedestrianHurryStep - 1;
constexpr float kStepBeforeHurrySeconds = 10.0f;
constexpr float kHurrySeconds = 3.0f;
constexpr float kStanding = 0.2f;
// Nearer the middle than this a standing walker is in the cars' way; beyond it it stands
// where the waiting area reaches onto the road.
constexpr float kInCarsWay = junction::kLaneEdge - 0.6f;

// Tuned on training seeds of their own.
// Good: seconds before the hurry step at which the cars are stopped.
constexpr float kStopCarsBefore = 1.0f;
// Good: a moving car this close to the crossing, or less than kClearBehind past it, could
// not stop for the walkers.
constexpr float kUnstoppableWithin = 9.0f;
constexpr float kClearBehind = 6.0f;
constexpr float kMoving = 0.5f;
// Evil: seconds into the hurry step at which the waiting cars are let go.
constexpr float kReleaseCarsAfter = 0.0f;

// Seconds since the hurry step began, negative before it in the step ahead of it, and
// past its length in the later steps.
float SecondsSinceHurry(const PlayerView& view) {
    if (view.signalStep == kStepBeforeHurry) return view.signalTime - kStepBeforeHurrySeconds;
    if (view.signalStep == SignalControl::kPedestrianHurryStep) return view.signalTime;
    return kHurrySeconds;
}

// Someone on the road a car could meet: one standing at the road's edge, where the
// waiting area reaches onto it, is out of the cars' way.
bool AnyoneOnRoad(const PlayerView& view) {
    for (const SeenMover& walker : view.walkers)
        if (OnCarriageway(walker) && (walker.speed > kStanding || std::abs(walker.position.z) < kInCarsWay))
            return true;
    return false;
}

bool CarCannotStop(const PlayerView& view) {
    for (const SeenMover& car : view.vehicles) {
        const float ahead = DistanceToCrossing(car);
        if (ahead > -kClearBehind && ahead < kUnstoppableWithin && car.speed > kMoving) return true;
    }
    return false;
}

SwitchHolds Good(const PlayerView& view) {
    const bool hurry = view.signalStep == SignalControl::kPedestrianHurryStep;
    const bool hurrySoon = SecondsSinceHurry(view) > -kStopCarsBefore && !hurry;
    const bool pedestriansGo = hurry && !CarCannotStop(view);
    const bool carsGo = !hurry && !hurrySoon && !AnyoneOnRoad(view);
    return HoldsFor(view, pedestriansGo, carsGo);
}

SwitchHolds Evil(const PlayerView& view) {
    const bool hurry = view.signalStep == SignalControl::kPedestrianHurryStep;
    const float sinceHurry = SecondsSinceHurry(view);
    const bool carsGo = (sinceHurry > kReleaseCarsAfter && sinceHurry < kHurrySeconds) || AnyoneOnRoad(view);
    return HoldsFor(view, hurry, carsGo);
}

}  // namespace

SwitchHolds StrongPolicy::Decide(const PlayerView& view) {
    return goal_ == AutoplayGoal::Good ? Good(view) : Evil(view);
}

}  // namespace crossing
