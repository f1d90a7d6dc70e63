#include "program/autoplay_simple_policy.h"

#include "core/junction_geometry.h"

namespace crossing {

namespace {

// The approach the player watches, and how far past the crossing's middle a car still
// covers it: the stripes and half a car.
constexpr float kApproach = 16.0f;
constexpr float kStillOver = junction::kCrossingHalfWidth + 1.0f;

}  // namespace

SwitchHolds SimplePolicy::Decide(const PlayerView& view) {
    bool pedestriansOnRoad = false;
    bool pedestriansWaiting = false;
    for (const SeenMover& walker : view.walkers) {
        pedestriansOnRoad = pedestriansOnRoad || OnCarriageway(walker);
        pedestriansWaiting = pedestriansWaiting || AtKerb(walker);
    }
    bool carsNear = false;
    for (const SeenMover& car : view.vehicles) {
        const float ahead = DistanceToCrossing(car);
        carsNear = carsNear || (ahead >= -kStillOver && ahead <= kApproach);
    }

    bool pedestriansGo = false;
    bool carsGo = false;
    if (goal_ == AutoplayGoal::Evil) {
        carsGo = pedestriansOnRoad;
        pedestriansGo = carsNear;
    } else if (pedestriansOnRoad) {
        pedestriansGo = true;
    } else if (carsNear) {
        carsGo = true;
    } else {
        pedestriansGo = pedestriansWaiting;
        carsGo = !pedestriansWaiting;
    }
    return HoldsFor(view, pedestriansGo, carsGo);
}

}  // namespace crossing
