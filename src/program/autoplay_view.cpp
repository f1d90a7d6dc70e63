/*
 * Copies what shows at the junction into a plain PlayerView and answers simple questions about the
 * movers in it. LookAtJunction reads time and score first, then the lights, then the walkers and
 * cars. The position tests measure from the crossing's middle at the origin, with vehicles
 * travelling along x and walkers crossing along z.
 */
#include "program/autoplay_view.h"

#include <cmath>

#include "core/game_state.h"
#include "core/junction_geometry.h"
#include "core/scene_names.h"
#include "pedestrians/enemy_move1.h"
#include "platform/runtime/scene.h"
#include "signals/signal_control.h"
#include "vehicles/car1.h"

namespace crossing {

using platform::Object;

namespace {

// The carriageway with its kerbs, and the crossing with the road a walker drifts onto
// beside its stripes.
constexpr float kRoadHalfWidth = junction::kLaneEdge + 0.2f;
constexpr float kBesideCrossing = junction::kCrossingHalfWidth + 2.0f;
constexpr float kKerbReach = 6.0f;

SeenMover Seen(const Object& o, float speed) { return {o.transform.Position(), o.transform.Forward(), speed}; }

}  // namespace

// A car facing +x has 10 to go at x = -10 and -3 at x = 3; facing the other way the signs swap.
float DistanceToCrossing(const SeenMover& vehicle) {
    return vehicle.heading.x >= 0.0f ? -vehicle.position.x : vehicle.position.x;
}

bool OnCarriageway(const SeenMover& walker) {
    return std::abs(walker.position.x) < kBesideCrossing && std::abs(walker.position.z) < kRoadHalfWidth;
}

bool AtKerb(const SeenMover& walker) {
    // The bounds meet OnCarriageway's without overlap: a depth of exactly kRoadHalfWidth counts
    // here and not there.
    const float depth = std::abs(walker.position.z);
    return std::abs(walker.position.x) < kBesideCrossing && depth >= kRoadHalfWidth && depth < kKerbReach;
}

PlayerView LookAtJunction(platform::Scene& scene) {
    PlayerView view;
    view.seenAt = static_cast<float>(scene.time.time);
    const SharedGameState& game = scene.Shared<SharedGameState>();
    view.playing = game.state == GameState::PLAYING;
    view.level = game.fakeLevel;
    view.levelTimeLeft = game.gameTimer;
    view.killPoints = game.KPL;
    view.savePoints = game.SPL;

    const Object* crossroad = scene.Find(names::kCrossroad);
    const auto* lights = crossroad != nullptr ? crossroad->GetComponent<SignalControl>() : nullptr;
    // Time and score are already filled in; lamps and movers keep their defaults.
    if (lights == nullptr) return view;
    view.signalStep = lights->state;
    view.signalTime = lights->timer;
    view.pedestriansGo = lights->pedestrianGo[lights->pedeMode][lights->state];
    view.vehiclesGo = lights->vehicleGo[lights->vehicleMode][lights->state];
    // The same step read from the normal row, whatever modes are in force. HoldsFor compares with
    // this; compared with the lamps as shown, a held switch would seem to agree and be let go.
    view.cyclePedestriansGo = lights->pedestrianGo[SignalControl::kNormal][lights->state];
    view.cycleVehiclesGo = lights->vehicleGo[SignalControl::kNormal][lights->state];

    for (const Object* o : scene.FindAllWithTag(names::kEnemyTag)) {
        // A walker struck this frame is a body on the road, not a walker.
        const auto* walker = o->GetComponent<EnemyMove1>();
        if (walker != nullptr && !walker->dead) view.walkers.push_back(Seen(*o, walker->speed));
    }
    for (const Object* o : scene.FindAllWithTag(names::kCarTag))
        if (const auto* car = o->GetComponent<Car1>()) view.vehicles.push_back(Seen(*o, car->speed));
    return view;
}

}  // namespace crossing
