#include "scene/vehicle_templates.h"

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/physics_layers.h"
#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/mesh_explosion.h"
#include "platform/fx/particle_effect.h"
#include "platform/physics/blast_shove.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/scene.h"
#include "scene/audio_clips.h"
#include "vehicles/car1.h"
#include "vehicles/explosion.h"
#include "vehicles/explosion_sound.h"
#include "vehicles/self_destroy.h"

namespace crossing::scene {

using platform::Object;

namespace {

// What tells one kind of vehicle from another. Sizes are the body's full length, width
// and height; the root's origin is the middle of its underside.
struct VehicleKind {
    const char* name;
    float maxspeed;
    int basePoint;
    float length;
    float width;
    float height;
    float mass;
    int wheels;
    bool heavyBlast;
    glm::vec4 colour;
};

// Kinds 1 to 4 drive from level 1, each later level adds the next, and the rare ones
// (21 to 25) turn up now and then from level 4. Later kinds are worth more. The early kinds
// earn nothing for a clean pass, so that in Good mode a player who gives the walkers the road
// (and the cars less of it) is not paid less than the lights alone, and drive slowly, so that
// they are near the crossing long enough for an Evil player who lets the walkers off as they
// come to catch them. Most later kinds drive at about 0.85 of what their looks suggest: a
// queue that pulls away slower leaves more of it in the runners' path in Evil mode, and
// the last levels get no easier in Good. The Bus and the Trailer keep their pace, or Good's
// levels 13 and 14 fall off a cliff. The Convertible lifts level 10, whose target climbs
// faster than its traffic; the kinds from the Limousine on earn next to nothing for a clean
// pass, so that Good's last levels, whose targets stand still, stay hard.
constexpr std::array<VehicleKind, 26> kKinds{{
    {"", 0.0f, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0, false, {}},
    {"Sedan", 7.0f, 0, 4.4f, 1.8f, 1.4f, 1300.0f, 4, false, {0.75f, 0.12f, 0.12f, 1.0f}},
    {"Hatchback", 6.5f, 0, 3.9f, 1.7f, 1.45f, 1100.0f, 4, false, {0.2f, 0.45f, 0.8f, 1.0f}},
    {"Taxi", 7.5f, 0, 4.6f, 1.8f, 1.5f, 1400.0f, 4, false, {0.95f, 0.8f, 0.1f, 1.0f}},
    {"Van", 6.0f, 0, 4.9f, 1.9f, 2.0f, 1900.0f, 4, false, {0.9f, 0.9f, 0.9f, 1.0f}},
    {"Pickup", 10.0f, 6, 5.2f, 1.9f, 1.8f, 2000.0f, 4, false, {0.3f, 0.5f, 0.25f, 1.0f}},
    {"Coupe", 12.0f, 6, 4.3f, 1.8f, 1.3f, 1300.0f, 4, false, {0.1f, 0.1f, 0.1f, 1.0f}},
    {"Suv", 10.0f, 6, 4.8f, 1.9f, 1.8f, 2100.0f, 4, false, {0.45f, 0.45f, 0.5f, 1.0f}},
    {"Minibus", 8.5f, 7, 5.5f, 2.0f, 2.3f, 2800.0f, 4, false, {0.85f, 0.55f, 0.2f, 1.0f}},
    {"Estate", 12.0f, 7, 4.8f, 1.8f, 1.5f, 1500.0f, 4, false, {0.5f, 0.2f, 0.5f, 1.0f}},
    {"Convertible", 12.0f, 30, 4.4f, 1.8f, 1.3f, 1400.0f, 4, false, {0.9f, 0.3f, 0.5f, 1.0f}},
    {"Jeep", 10.0f, 7, 4.2f, 1.9f, 1.9f, 1900.0f, 4, false, {0.4f, 0.45f, 0.2f, 1.0f}},
    {"Delivery", 8.5f, 6, 6.0f, 2.0f, 2.6f, 3500.0f, 4, false, {0.6f, 0.35f, 0.15f, 1.0f}},
    {"Bus", 9.0f, 6, 10.0f, 2.0f, 3.0f, 11000.0f, 4, true, {0.2f, 0.6f, 0.3f, 1.0f}},
    {"Trailer", 9.0f, 10, 14.0f, 2.0f, 3.4f, 16000.0f, 14, true, {0.7f, 0.7f, 0.75f, 1.0f}},
    {"Limousine", 9.5f, 1, 6.5f, 1.9f, 1.5f, 2600.0f, 4, false, {0.05f, 0.05f, 0.08f, 1.0f}},
    {"Garbage", 7.5f, 1, 8.0f, 2.0f, 3.0f, 12000.0f, 4, true, {0.3f, 0.55f, 0.3f, 1.0f}},
    {"Police", 13.0f, 1, 4.8f, 1.8f, 1.5f, 1600.0f, 4, false, {0.95f, 0.95f, 0.95f, 1.0f}},
    {"Ambulance", 10.0f, 1, 5.8f, 2.0f, 2.4f, 3200.0f, 4, false, {0.98f, 0.98f, 0.98f, 1.0f}},
    {"Mixer", 7.5f, 5, 8.0f, 2.0f, 3.2f, 14000.0f, 4, true, {0.85f, 0.6f, 0.1f, 1.0f}},
    {"FireEngine", 10.0f, 5, 9.0f, 2.0f, 3.0f, 13000.0f, 4, true, {0.85f, 0.1f, 0.05f, 1.0f}},
    {"IceCream", 7.0f, 33, 5.0f, 2.0f, 2.5f, 2500.0f, 4, false, {0.95f, 0.75f, 0.85f, 1.0f}},
    {"Sports", 13.5f, 39, 4.4f, 1.9f, 1.2f, 1400.0f, 4, false, {0.95f, 0.45f, 0.0f, 1.0f}},
    {"Tanker", 8.5f, 45, 11.0f, 2.0f, 3.2f, 15000.0f, 4, true, {0.8f, 0.8f, 0.8f, 1.0f}},
    {"Microcar", 7.5f, 50, 2.6f, 1.4f, 1.4f, 700.0f, 4, false, {0.4f, 0.8f, 0.9f, 1.0f}},
    {"GoldenCar", 11.0f, 55, 7.0f, 1.9f, 1.5f, 2800.0f, 4, false, {0.85f, 0.7f, 0.2f, 1.0f}},
}};

// Vehicles come in rolling, at this share of their top speed.
constexpr float kEntrySpeedShare = 0.6f;
// Forward along the vehicle's local z rolls freely; across it and up and down it grips.
constexpr glm::vec3 kVehicleGrip{1.0f, 1.0f, 0.0f};
constexpr float kWheelRadius = 0.38f;
// The body rides this high on its wheels, so a vehicle rolls over a body lying in the road
// (its wheels bump over the limbs) instead of shoving it down the road.
constexpr float kGroundClearance = 0.32f;
constexpr float kFollowingGap = 0.3f;

// The blast: its scale grows to just below maxScale on a sphere of radius 0.5, so it
// reaches about half maxScale; solid for a short while, shoving what it strikes.
struct BlastKind {
    const char* effect;
    const char* sphere;
    int maxScale;
    float shoveStrength;
    float shoveReach;
    float fireballSize;
};

constexpr BlastKind kBlast{kExplosionEffect, kExplosionSphere, 11, 14.0f, 10.0f, 4.0f};
constexpr BlastKind kLargeBlast{kLargeExplosionEffect, kLargeExplosionSphere, 16, 16.0f, 14.0f, 6.5f};
constexpr float kBlastMass = 100000.0f;
constexpr const char* kBlastTag = "Blast";
constexpr float kBlastFallTime = 0.45f;
constexpr float kBlastDestroyTime = 0.5f;
constexpr float kFireballLifetime = 1.4f;
constexpr float kFireballRemoval = 2.4f;

// Wheel centres along the body, from its front: a car's two axles, or the tractor and
// trailer axles of the lorry.
std::vector<float> AxlePositions(const VehicleKind& kind) {
    const float front = kind.length * 0.5f;
    if (kind.wheels == 4) return {front - 0.9f, -front + 0.9f};
    std::vector<float> axles{front - 1.2f, front - 3.6f, front - 4.8f};
    for (int a = 0; a < (kind.wheels - 6) / 2; ++a) axles.push_back(-front + 1.0f + 1.2f * static_cast<float>(a));
    return axles;
}

// The wheels are drawn and turned one by one; the road meets one capsule an axle, lying
// across the body from wheel to wheel, so a vehicle still rolls over a body in its way.
void BuildWheels(Object& root, const VehicleKind& kind) {
    platform::Scene& scene = root.GetScene();
    const float track = kind.width * 0.5f - 0.15f;
    int n = 0;
    int axles = 0;
    for (float z : AxlePositions(kind)) {
        for (float side : {-1.0f, 1.0f}) {
            Object& wheel = scene.CreateObject("Wheel" + std::to_string(++n), &root);
            wheel.tag = names::kWheelTag;
            wheel.transform.localPosition = {side * track, kWheelRadius, z};
        }
        Object& axle = scene.CreateObject("Axle" + std::to_string(++axles), &root);
        axle.transform.localPosition = {0.0f, kWheelRadius, z};
        axle.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        axle.AddComponent<platform::CapsuleCollider>(kWheelRadius, 2.0f * (track + kWheelRadius));
    }
}

void BuildVehicle(Object& root, const VehicleKind& kind, const BlastKind& blast, const GameClips& clips) {
    root.tag = names::kCarTag;
    root.layer = kVehicleLayer;
    auto& body = root.AddComponent<platform::RigidBody>();
    body.mass = kind.mass;
    body.anisotropicFriction = kVehicleGrip;
    const glm::vec3 half{kind.width * 0.5f, (kind.height - kGroundClearance) * 0.5f, kind.length * 0.5f};
    auto& box = root.AddComponent<platform::BoxCollider>(half);
    box.center = {0.0f, kGroundClearance + half.y, 0.0f};
    root.AddComponent<platform::AudioSource>(clips.horn, false, true);
    root.AddComponent<platform::AudioSource>(clips.impact, false, true);
    auto& car = root.AddComponent<Car1>();
    car.maxspeed = kind.maxspeed;
    car.speed = kind.maxspeed * kEntrySpeedShare;
    car.basePoint = kind.basePoint;
    car.explosion = blast.effect;
    car.explosionSphere = blast.sphere;
    car.runover = clips.impact;
    car.honk = clips.horn;
    car.mask = platform::LayerBit(kGroundLayer);

    platform::Scene& scene = root.GetScene();
    Object& model = scene.CreateObject("Model", &root);
    model.transform.localPosition = box.center;
    auto& burst = model.AddComponent<platform::MeshExplosion>();
    burst.extents = half;
    burst.colour = kind.colour;
    burst.pieces = kind.heavyBlast ? 24 : 14;
    BuildWheels(root, kind);

    // The zone behind the vehicle that makes a follower wait; a trigger, so it touches the
    // follower's body but pushes nothing.
    Object& rear = scene.CreateObject("Rear", &root);
    rear.tag = names::kBodyTag;
    rear.layer = kVolumeLayer;
    rear.transform.localPosition = {0.0f, 0.8f, -(half.z + kFollowingGap + kFollowingDistance * 0.5f)};
    rear.AddComponent<platform::BoxCollider>(glm::vec3(0.8f, 0.6f, kFollowingDistance * 0.5f), true);
}

void BuildFireball(Object& root, const BlastKind& blast, const GameClips& clips) {
    root.AddComponent<platform::ParticleEffect>(platform::ParticleEffect::Kind::Fireball, kFireballLifetime,
                                                blast.fireballSize);
    root.AddComponent<platform::AudioSource>(clips.explosion, false, true);
    root.AddComponent<ExplosionSound>();
    auto& removal = root.AddComponent<SelfDestroy>();
    removal.fallTime = kFireballRemoval;
    removal.destroyTime = kFireballRemoval;
}

// A heavy, weightless sphere on the blast layer: it meets vehicles, pedestrians and dead
// bodies, never the ground or the volumes, and neither gravity nor the bodies it strikes move it much. Its tag only
// lets the console find it.
void BuildBlastSphere(Object& root, const BlastKind& blast) {
    root.tag = kBlastTag;
    root.layer = kBlastLayer;
    auto& body = root.AddComponent<platform::RigidBody>();
    body.mass = kBlastMass;
    body.useGravity = false;
    body.freezeRotation = true;
    root.AddComponent<platform::SphereCollider>(0.5f, true);
    auto& shove = root.AddComponent<platform::BlastShove>();
    shove.strength = blast.shoveStrength;
    shove.reach = blast.shoveReach;
    root.AddComponent<Explosion>().maxScale = blast.maxScale;
    auto& removal = root.AddComponent<SelfDestroy>();
    removal.fallTime = kBlastFallTime;
    removal.destroyTime = kBlastDestroyTime;
}

}  // namespace

std::vector<std::string> RegisterVehicleTemplates(platform::Scene& scene, const GameClips& clips) {
    for (const BlastKind* blast : {&kBlast, &kLargeBlast}) {
        const BlastKind kind = *blast;
        scene.RegisterTemplate(kind.effect, [kind, clips](Object& root) { BuildFireball(root, kind, clips); });
        scene.RegisterTemplate(kind.sphere, [kind](Object& root) { BuildBlastSphere(root, kind); });
    }
    std::vector<std::string> byKind(kKinds.size());
    for (std::size_t k = 1; k < kKinds.size(); ++k) {
        const VehicleKind kind = kKinds[k];
        const BlastKind blast = kind.heavyBlast ? kLargeBlast : kBlast;
        scene.RegisterTemplate(kind.name,
                               [kind, blast, clips](Object& root) { BuildVehicle(root, kind, blast, clips); });
        byKind[k] = kind.name;
    }
    return byKind;
}

}  // namespace crossing::scene
