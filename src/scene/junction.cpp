#include "scene/junction.h"

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/junction_geometry.h"
#include "core/physics_layers.h"
#include "core/scene_names.h"
#include "pedestrians/endwall_pede.h"
#include "pedestrians/spawn_point_horizontal.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/scene.h"
#include "scene/audio_clips.h"
#include "scene/pedestrian_templates.h"
#include "scene/vehicle_templates.h"
#include "signals/signal_control.h"
#include "signals/signal_trigger1.h"
#include "signals/signal_trigger2.h"
#include "vehicles/endwall_vehicle.h"
#include "vehicles/spawn_point_car.h"

namespace crossing::scene {

using platform::Object;

namespace {

// The first green for pedestrians after the scene opens.
constexpr int kFirstStepSeconds = 10;

// Where pedestrians wait: a band of pavement along the kerb at each end of the crossing,
// wide enough along x for the ones who drifted in their turn, and deep, from the kerb to
// behind where the walkers come in: one told to stop stands well back from the road, so a
// player who lets the walkers go a moment too long and stops them again catches them
// still inside it (a walker who leaves the band is free to go for good, and one standing
// on the road's edge is in a car's way).
constexpr glm::vec3 kGuardCentre{0.0f, 1.0f, 6.0f};
constexpr glm::vec3 kGuardHalf{5.0f, 1.0f, 2.0f};
// The end walls: thin across the crossing on the far pavements.
constexpr glm::vec3 kEndWallCentre{0.0f, 1.0f, 7.5f};
constexpr glm::vec3 kEndWallHalf{5.0f, 1.0f, 0.25f};
// The markers walkers head for after their turn stand far beyond the far pavement: a
// walker then crosses straight from wherever its turn leaves it, and its turn ends (its
// heading along the crossing to within 0.02) wherever on the strip it turned. Markers close
// by would leave the walkers who stopped short of the middle turning for good, and a
// walker still turning never runs, so one held at the kerb into the blink stood there.
constexpr float kDestinationZ = 250.0f;

// Pedestrian spawn points on both pavements, away from the crossing.
struct PedestrianSpawn {
    const char* name;
    glm::vec3 position;
    int delay;
};
constexpr std::array<PedestrianSpawn, 4> kPedestrianSpawns{{
    {"SpawnPointPedestrian1", {-20.0f, 0.0f, 6.0f}, 1},
    {"SpawnPointPedestrian2", {20.0f, 0.0f, 6.0f}, 3},
    {"SpawnPointPedestrian3", {-20.0f, 0.0f, -6.0f}, 5},
    {"SpawnPointPedestrian4", {20.0f, 0.0f, -6.0f}, 2},
}};

// Vehicle furniture of the left-hand road as built: traffic towards +x keeps to z > 0,
// the driver's left (forward +x, up +y: left is +z).
// The stop lines sit a few units before the crossing, long enough that a vehicle at full
// speed entering them stops inside, and ending early enough that one caught by the change
// to red with its tail already past them drives on instead of stopping on the crossing.
constexpr float kLaneZ = -junction::kLaneCentre;
constexpr float kStopLineFar = 14.0f;
constexpr float kStopLineNear = 8.5f;
constexpr glm::vec3 kStopLineHalf{(kStopLineFar - kStopLineNear) * 0.5f, 1.0f, 1.6f};
constexpr float kVehicleSpawnX = 55.0f;
// Just above the road, so a new vehicle settles onto it.
constexpr float kVehicleSpawnY = 0.02f;
// Far wider than the road, so a vehicle knocked out of its lane still leaves.
constexpr float kFarWallX = 59.0f;
constexpr glm::vec3 kFarWallHalf{0.5f, 4.0f, 150.0f};
constexpr std::array<int, 2> kVehicleDelays{2, 6};

// The lamp heads: a vehicle head on both kerbs of each approach, so either traffic side
// sees one, and a pedestrian head across the road from each waiting area, beyond the
// vehicle heads along the kerb so that the two kinds stand apart in the default view.
struct SignalHead {
    const char* name;
    glm::vec3 position;
    float yaw;
};
constexpr std::array<SignalHead, 6> kSignalHeads{{
    {"VehicleSignal1", {-3.6f, 3.0f, -4.6f}, -90.0f},
    {"VehicleSignal2", {-3.6f, 3.0f, 4.6f}, -90.0f},
    {"VehicleSignal3", {3.6f, 3.0f, 4.6f}, 90.0f},
    {"VehicleSignal4", {3.6f, 3.0f, -4.6f}, 90.0f},
    {"PedestrianSignal1", {5.4f, 2.4f, -4.8f}, 0.0f},
    {"PedestrianSignal2", {-5.4f, 2.4f, 4.8f}, 180.0f},
}};

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

Object& Volume(platform::Scene& scene, const std::string& name, Object* parent, glm::vec3 position, glm::vec3 half) {
    Object& o = scene.CreateObject(name, parent);
    o.layer = kVolumeLayer;
    o.transform.localPosition = position;
    o.AddComponent<platform::BoxCollider>(half, true);
    return o;
}

// A vehicle meets a dead body through a soft spring (N/m, N s/m): the body is nudged aside
// or rolled over, and the vehicle, which nobody steers back, keeps its course. Stiffer,
// a run-over turns the vehicle enough to leave the road before the far wall.
struct Softness {
    float stiffness;
    float damping;
};
constexpr Softness kBodyUnderWheel{200.0f, 3.0f};

// Volumes meet only the living and the vehicles; the road meets everything solid but the
// blast spheres; dead bodies meet the road, the vehicles that push them aside or roll over
// them and the blasts that throw them, but not the living or each other; pedestrians walk
// through each other instead of pushing one another out of the waiting areas.
void SetLayerMatrix(platform::Scene& scene) {
    auto& physics = scene.Shared<platform::PhysicsWorld>();
    for (const int layer : {kGroundLayer, kVolumeLayer, kDebrisLayer})
        physics.SetLayersCollide(kVolumeLayer, layer, false);
    for (const int layer : {kGroundLayer, kVolumeLayer, kBlastLayer})
        physics.SetLayersCollide(kBlastLayer, layer, false);
    physics.SetLayersCollide(kPedestrianLayer, kPedestrianLayer, false);
    physics.SetLayersCollide(kDebrisLayer, kPedestrianLayer, false);
    physics.SetLayersSoft(kDebrisLayer, kVehicleLayer, kBodyUnderWheel.stiffness, kBodyUnderWheel.damping);
    physics.SetLayersCollide(kDebrisLayer, kDebrisLayer, false);
}

void BuildGround(platform::Scene& scene) {
    Object& ground = scene.CreateObject("Ground");
    ground.layer = kGroundLayer;
    ground.AddComponent<platform::PlaneCollider>();
}

void BuildCrossroad(platform::Scene& scene) {
    Object& crossroad = scene.CreateObject(names::kCrossroad);
    crossroad.AddComponent<SignalControl>().delay = kFirstStepSeconds;
    for (const SignalHead& head : kSignalHeads) {
        Object& o = scene.CreateObject(head.name, &crossroad);
        o.transform.localPosition = head.position;
        o.transform.localRotation = Yaw(head.yaw);
        o.AddComponent<platform::Animator>();
    }
    // Guard 1 holds the pedestrians bound for z < 0, who wait on the z > 0 pavement.
    Volume(scene, names::kSignalForPedestrian1, &crossroad, kGuardCentre, kGuardHalf).AddComponent<SignalTrigger1>();
    Volume(scene, names::kSignalForPedestrian2, &crossroad, kGuardCentre * glm::vec3(1, 1, -1), kGuardHalf)
        .AddComponent<SignalTrigger2>();
}

void BuildPedestrianFurniture(platform::Scene& scene, const GameClips& clips,
                              const std::vector<std::string>& pedestrians) {
    Object& destination1 = scene.CreateObject(names::kDestination1);
    destination1.transform.localPosition = {0.0f, 0.0f, -kDestinationZ};
    Object& destination2 = scene.CreateObject(names::kDestination2);
    destination2.transform.localPosition = {0.0f, 0.0f, kDestinationZ};

    for (float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0.0f ? "EndwallPede1" : "EndwallPede2";
        Object& wall = Volume(scene, name, nullptr, kEndWallCentre * glm::vec3(1, 1, side), kEndWallHalf);
        wall.AddComponent<platform::AudioSource>();
        auto& exit = wall.AddComponent<EndwallPede>();
        exit.save = clips.save;
        exit.smoke = kSmokePuff;
    }

    for (const PedestrianSpawn& spawn : kPedestrianSpawns) {
        Object& point = scene.CreateObject(spawn.name);
        point.tag = names::kSpawnPointTag;
        point.transform.localPosition = spawn.position;
        auto& spawner = point.AddComponent<SpawnPointHorizontal>();
        spawner.enemyKind = pedestrians;
        spawner.delay = spawn.delay;
    }
}

// Everything here is mirrored across the road (depth scale -1) for right-hand traffic.
void BuildTrafficFurniture(platform::Scene& scene, const GameClips& clips, const std::vector<std::string>& vehicles) {
    Object& traffic = scene.CreateObject("Traffic");
    traffic.tag = names::kReversibleTag;
    // side -1: the approach from -x, whose traffic drives towards +x in the lane at z < 0.
    for (float side : {-1.0f, 1.0f}) {
        const int n = side < 0.0f ? 1 : 2;
        const float centre = (kStopLineFar + kStopLineNear) * 0.5f;
        Object& stop = Volume(scene, "StopLine" + std::to_string(n), &traffic, {side * centre, 1.0f, side * kLaneZ},
                              kStopLineHalf);
        stop.tag = names::kSignalForCarTag;

        Object& point = scene.CreateObject("SpawnPointCar" + std::to_string(n), &traffic);
        point.tag = names::kSpawnPointTag;
        point.transform.localPosition = {side * kVehicleSpawnX, kVehicleSpawnY, side * kLaneZ};
        auto& spawner = point.AddComponent<SpawnPointCar>();
        spawner.carKind = vehicles;
        spawner.delay = kVehicleDelays[static_cast<std::size_t>(n - 1)];

        Object& wall = Volume(scene, "EndwallVehicle" + std::to_string(n), &traffic,
                              {side * kFarWallX, kFarWallHalf.y - 1.0f, 0.0f}, kFarWallHalf);
        wall.AddComponent<platform::AudioSource>();
        wall.AddComponent<EndwallVehicle>().passed = clips.pass;
    }
}

}  // namespace

void BuildJunction(platform::Scene& scene, const GameClips& clips) {
    SetLayerMatrix(scene);
    const std::vector<std::string> pedestrians = RegisterPedestrianTemplates(scene, clips);
    const std::vector<std::string> vehicles = RegisterVehicleTemplates(scene, clips);
    BuildGround(scene);
    BuildCrossroad(scene);
    BuildPedestrianFurniture(scene, clips, pedestrians);
    BuildTrafficFurniture(scene, clips, vehicles);
}

}  // namespace crossing::scene
