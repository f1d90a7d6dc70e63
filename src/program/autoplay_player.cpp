#include "program/autoplay_player.h"

#include <cmath>

#include "core/scene_names.h"
#include "pedestrians/enemy_move1.h"
#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"
#include "signals/signal_control.h"
#include "vehicles/car1.h"

namespace crossing {

using platform::Object;

namespace {

// The carriageway and the approaches the player watches.
constexpr float kRoadHalfWidth = 4.2f;
constexpr float kCrossingHalfWidth = 3.5f;
constexpr float kKerbReach = 6.0f;
constexpr float kApproach = 16.0f;

}  // namespace

AutoplayPlayer::Road AutoplayPlayer::Look() const {
    Road road;
    for (Object* o : scene_->FindAllWithTag(names::kEnemyTag)) {
        const auto* walker = o->GetComponent<EnemyMove1>();
        if (walker == nullptr || walker->dead) continue;
        const glm::vec3 p = o->transform.Position();
        if (std::abs(p.x) > kCrossingHalfWidth + 1.0f) continue;
        if (std::abs(p.z) < kRoadHalfWidth) road.pedestriansOnRoad = true;
        else if (std::abs(p.z) < kKerbReach) road.pedestriansWaiting = true;
    }
    for (Object* o : scene_->FindAllWithTag(names::kCarTag)) {
        const auto* car = o->GetComponent<Car1>();
        if (car == nullptr) continue;
        const glm::vec3 p = o->transform.Position();
        const float heading = o->transform.Forward().x;
        // Distance still to go before the crossing, along the car's way.
        const float ahead = -p.x * (heading >= 0.0f ? 1.0f : -1.0f);
        if (ahead < -kCrossingHalfWidth || ahead > kApproach) continue;
        road.carsNear = true;
        if (car->speed < 1.0f) road.carsWaiting = true;
    }
    return road;
}

Object* AutoplayPlayer::Named(platform::ObjectRef& cached, const char* name) const {
    if (Object* kept = cached.Get()) return kept;
    Object* found = scene_->Find(name);
    if (found != nullptr) cached = found->Ref();
    return found;
}

void AutoplayPlayer::Play() {
    Object* crossroad = Named(crossroad_, names::kCrossroad);
    auto* lights = crossroad != nullptr ? crossroad->GetComponent<SignalControl>() : nullptr;
    if (lights == nullptr) return;
    const Road road = Look();

    bool pedestriansGo = false;
    bool carsGo = false;
    if (goal_ == Goal::Evil) {
        // Cars wait at the line until someone is on the road, and people are let off the
        // kerb only when cars are there to meet them: few pass unharmed either way.
        carsGo = road.pedestriansOnRoad;
        pedestriansGo = road.carsNear || road.carsWaiting;
    } else if (road.pedestriansOnRoad) {
        pedestriansGo = true;
    } else if (road.carsNear || road.carsWaiting) {
        carsGo = true;
    } else {
        pedestriansGo = road.pedestriansWaiting;
        carsGo = !road.pedestriansWaiting;
    }
    Hold(pedestrianSwitch_, "PedestrianSwitch", lights->pedestrianGo[0][lights->state] != pedestriansGo);
    Hold(vehicleSwitch_, "VehicleSwitch", lights->vehicleGo[0][lights->state] != carsGo);
}

void AutoplayPlayer::Hold(platform::ObjectRef& cached, const char* switchName, bool hold) {
    Object* o = Named(cached, switchName);
    auto* button = o != nullptr ? o->GetComponent<platform::Button>() : nullptr;
    if (button == nullptr || !button->AcceptsInput() || button->Held() == hold) return;
    if (hold) button->Press();
    else button->Release(false);
}

}  // namespace crossing
