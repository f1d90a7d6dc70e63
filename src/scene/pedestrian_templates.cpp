#include "scene/pedestrian_templates.h"

#include <array>

#include <glm/glm.hpp>

#include "core/physics_layers.h"
#include "core/scene_names.h"
#include "core/walker_build.h"
#include "pedestrians/dead_body.h"
#include "pedestrians/dead_voice.h"
#include "pedestrians/enemy_move1.h"
#include "pedestrians/walk_cycle.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_effect.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/scene.h"
#include "scene/audio_clips.h"
#include "vehicles/explosion_sound.h"
#include "vehicles/self_destroy.h"

namespace crossing::scene {

using platform::Object;

namespace {

// What tells one kind of pedestrian from another: its pace and worth from the table
// below, its build from the walkers' own table.
struct PedestrianKind {
    const char* name;
    float maxspeed;
    int basePoint;
    // Share of an adult's height, and of an adult's width.
    float height;
    float build;
};
struct KindWorth {
    const char* name;
    float maxspeed;
    int basePoint;
};

// Kinds 1 to 4 walk from level 1; each later level adds the next ordinary kind, and the
// rare ones (21 to 25) turn up now and then from level 4. The first four are worth nearly
// the same (5, 5, 6 and 6), so that what a level-1 crossing yields hangs on how it is played more than on
// which kinds came: left to its own cycle it falls just short of Good's target (the
// walkers who reach the kerb after its last green are lost), giving the road to whoever
// is on it clears it, and runners (double points) clear it by far. A level's yield is the
// mean of its kinds, so each kind's worth shapes the climb from its level on: the middle
// kinds carry the steep targets up to level 11 (the Office Lady less, or idle play would
// clear level 6, the Grandma more, or Evil's level 9 would fall off a cliff). From level 12
// the best play must go from nearly sure to about one try in three by level 15 in steps a
// player can follow: the Nurse and the Postman are worth next to nothing, the Cook lifts
// level 13, where the target climbs and the walkers do not, and the Painter level 15, where
// it climbs to the plateau of levels 15 to 18; the kinds after it are worth little, so that
// those levels, whose targets stand still, stay hard as more kinds come; the Sumo and the
// Idol meet the last two steps. The
// later kinds walk no faster than 5, so that a careful player can still keep them clear of
// the traffic.
constexpr std::array<KindWorth, 26> kKinds{{
    {"", 0.0f, 0},         {"Man", 6.2f, 5},      {"Woman", 5.9f, 5},       {"Boy", 6.4f, 6},
    {"Girl", 6.4f, 6},     {"Student", 5.0f, 16}, {"OfficeLady", 5.0f, 10}, {"Salaryman", 5.0f, 16},
    {"Grandpa", 4.5f, 16}, {"Grandma", 4.5f, 22}, {"Jogger", 5.0f, 16},     {"Tourist", 5.0f, 16},
    {"Nurse", 5.0f, 1},    {"Cook", 5.0f, 30},    {"Postman", 5.0f, 6},     {"Painter", 5.0f, 28},
    {"Doctor", 5.0f, 3},   {"Fireman", 5.0f, 12}, {"Policeman", 5.0f, 12},  {"Sumo", 5.0f, 38},
    {"Idol", 5.0f, 50},    {"Ninja", 5.0f, 100},  {"Samurai", 5.0f, 85},    {"Clown", 5.0f, 90},
    {"Robot", 5.0f, 95},   {"Alien", 5.0f, 100},
}};

enum class PartShape { Box, Sphere, Capsule };

// One bone of the figure. The walker carries the bones as bare objects that its walk cycle
// swings, for the pose copy; the ragdoll gives each its own body, collider and joint to its
// parent bone.
struct Bone {
    const char* name;
    // Index of the parent bone in kSkeleton, -1 for a bone hung on the root.
    int parent;
    // Offset from the parent bone, for an adult.
    glm::vec3 offset;
    PartShape shape;
    // Box: half extents. Sphere: radius in x. Capsule: radius in x, height in y (along the bone).
    glm::vec3 size;
    glm::vec3 centre;
    float mass;
    // Degrees: how far the joint bends each way about the part's x, and its play across that
    // (none for a hinge).
    float lowTwist;
    float highTwist;
    float swing;
    bool hinge;
};

// The joints bend about the part's x: a negative angle swings a hanging part forward and
// tips an upright one back. Knees and elbows are hinges; the rest have a little play across.
// A table reads best one row to a line.
// clang-format off
constexpr std::array<Bone, 11> kSkeleton{{
    {"Hips", -1, {0.0f, 0.95f, 0.0f}, PartShape::Box, {0.17f, 0.1f, 0.12f}, {0.0f, 0.0f, 0.0f}, 12.0f, 0, 0, 0, false},
    {"Spine", 0, {0.0f, 0.1f, 0.0f}, PartShape::Box, {0.19f, 0.22f, 0.12f}, {0.0f, 0.22f, 0.0f}, 18.0f, -25, 60, 20, false},
    {"Head", 1, {0.0f, 0.5f, 0.0f}, PartShape::Sphere, {0.12f, 0.0f, 0.0f}, {0.0f, 0.12f, 0.0f}, 5.0f, -40, 50, 35, false},
    {"UpperArm.L", 1, {-0.24f, 0.4f, 0.0f}, PartShape::Capsule, {0.05f, 0.3f, 0.0f}, {0.0f, -0.14f, 0.0f}, 2.5f,
     -150, 60, 70, false},
    {"LowerArm.L", 3, {0.0f, -0.28f, 0.0f}, PartShape::Capsule, {0.045f, 0.28f, 0.0f}, {0.0f, -0.13f, 0.0f}, 1.5f,
     -140, 0, 0, true},
    {"UpperArm.R", 1, {0.24f, 0.4f, 0.0f}, PartShape::Capsule, {0.05f, 0.3f, 0.0f}, {0.0f, -0.14f, 0.0f}, 2.5f,
     -150, 60, 70, false},
    {"LowerArm.R", 5, {0.0f, -0.28f, 0.0f}, PartShape::Capsule, {0.045f, 0.28f, 0.0f}, {0.0f, -0.13f, 0.0f}, 1.5f,
     -140, 0, 0, true},
    {"UpperLeg.L", 0, {-0.1f, -0.05f, 0.0f}, PartShape::Capsule, {0.07f, 0.45f, 0.0f}, {0.0f, -0.21f, 0.0f}, 8.0f,
     -100, 30, 25, false},
    {"LowerLeg.L", 7, {0.0f, -0.43f, 0.0f}, PartShape::Capsule, {0.06f, 0.45f, 0.0f}, {0.0f, -0.22f, 0.0f}, 4.0f,
     0, 140, 0, true},
    {"UpperLeg.R", 0, {0.1f, -0.05f, 0.0f}, PartShape::Capsule, {0.07f, 0.45f, 0.0f}, {0.0f, -0.21f, 0.0f}, 8.0f,
     -100, 30, 25, false},
    {"LowerLeg.R", 9, {0.0f, -0.43f, 0.0f}, PartShape::Capsule, {0.06f, 0.45f, 0.0f}, {0.0f, -0.22f, 0.0f}, 4.0f,
     0, 140, 0, true},
}};
// clang-format on

// Where the walk cycle finds its bones in kSkeleton: left, then right.
constexpr std::size_t kSpine = 1;
constexpr std::size_t kUpperArm[2] = {3, 5};
constexpr std::size_t kLowerArm[2] = {4, 6};
constexpr std::size_t kUpperLeg[2] = {7, 9};
constexpr std::size_t kLowerLeg[2] = {8, 10};

// The dead weigh what the ragdoll's parts add up to.
constexpr float kBodyMass = 67.0f;
// Light, so that a vehicle running a pedestrian over is not knocked out of its lane.
constexpr float kWalkerMass = 8.0f;
constexpr glm::vec3 kWalkerGrip{1.0f, 1.0f, 0.0f};
// An adult's full stride: two steps.
constexpr float kStrideLength = 1.5f;
// Dead bodies lie on the road, fade out over their last second and are gone; they never
// go limp through the road where a player can see them.
constexpr float kBodyDestroyTime = 6.0f;
constexpr float kBodyFadeTime = 1.0f;
// Limp, but not so slippery that a thrown body slides on for ever.
constexpr float kPartFriction = 0.9f;
constexpr float kPartLinearDamping = 0.2f;
constexpr float kPartAngularDamping = 0.8f;
constexpr float kJointDamper = 2.0f;
// Half the world's passes: the limbs still hang together, and a crossing full of bodies
// costs far less.
constexpr int kJointIterations = 5;
// The smoke of an end wall.
constexpr float kSmokeLifetime = 1.0f;
constexpr float kSmokeSize = 0.9f;

glm::vec3 Scaled(glm::vec3 v, const PedestrianKind& kind) {
    return {v.x * kind.build, v.y * kind.height, v.z * kind.build};
}

// The bones as bare objects under root, each at its adult offset scaled to the kind.
std::array<Object*, kSkeleton.size()> BuildBones(Object& root, const PedestrianKind& kind) {
    platform::Scene& scene = root.GetScene();
    std::array<Object*, kSkeleton.size()> bones{};
    for (std::size_t b = 0; b < kSkeleton.size(); ++b) {
        const Bone& bone = kSkeleton[b];
        Object* parent = bone.parent < 0 ? &root : bones[static_cast<std::size_t>(bone.parent)];
        Object& o = scene.CreateObject(bone.name, parent);
        o.transform.localPosition = Scaled(bone.offset, kind);
        bones[b] = &o;
    }
    return bones;
}

void BuildPedestrian(Object& root, const PedestrianKind& kind, const std::string& deadPC,
                     const std::string& deadMobile) {
    root.tag = names::kEnemyTag;
    root.layer = kPedestrianLayer;
    auto& body = root.AddComponent<platform::RigidBody>();
    body.mass = kWalkerMass * kind.height * kind.build;
    body.freezeRotation = true;
    // The walker sets the speed along its heading; across it the feet grip, so nothing
    // left over from before a turn slides it sideways.
    body.anisotropicFriction = kWalkerGrip;
    const float height = walker::kAdultHeight * kind.height;
    auto& capsule = root.AddComponent<platform::CapsuleCollider>(walker::kAdultRadius * kind.build, height);
    capsule.center = {0.0f, height * 0.5f, 0.0f};
    root.AddComponent<platform::Animator>();
    auto& walker = root.AddComponent<EnemyMove1>();
    walker.maxspeed = kind.maxspeed;
    walker.basePoint = kind.basePoint;
    walker.deadBodyPC = deadPC;
    walker.deadBodyMobile = deadMobile;
    const auto bones = BuildBones(root, kind);
    auto& cycle = root.AddComponent<WalkCycle>();
    cycle.runningSpeed = kind.maxspeed;
    cycle.strideLength = kStrideLength * kind.height;
    cycle.spine = bones[kSpine]->Ref();
    for (int side = 0; side < 2; ++side) {
        cycle.upperArm[side] = bones[kUpperArm[side]]->Ref();
        cycle.lowerArm[side] = bones[kLowerArm[side]]->Ref();
        cycle.upperLeg[side] = bones[kUpperLeg[side]]->Ref();
        cycle.lowerLeg[side] = bones[kLowerLeg[side]]->Ref();
    }
}

// What every dead body carries on its root: the tag, the death cry, the fade and the
// timed removal; `hips` is the part that carries the pose.
void BuildDeadRoot(Object& root, const Object& hips, const GameClips& clips) {
    root.tag = names::kDeadTag;
    root.layer = kDebrisLayer;
    root.AddComponent<platform::AudioSource>(clips.voice, false, true);
    root.AddComponent<DeadVoice>();
    // DeadVoice only sets the volume; this plays the cry once as the body appears.
    root.AddComponent<ExplosionSound>();
    auto& body = root.AddComponent<DeadBody>();
    body.root = hips.Ref();
    body.fadeStart = kBodyDestroyTime - kBodyFadeTime;
    body.fadeTime = kBodyFadeTime;
    auto& removal = root.AddComponent<SelfDestroy>();
    removal.fallTime = kBodyDestroyTime;
    removal.destroyTime = kBodyDestroyTime;
}

void AddPartCollider(Object& part, const Bone& bone, const PedestrianKind& kind) {
    platform::Collider* collider = nullptr;
    switch (bone.shape) {
        case PartShape::Box: collider = &part.AddComponent<platform::BoxCollider>(Scaled(bone.size, kind)); break;
        case PartShape::Sphere:
            collider = &part.AddComponent<platform::SphereCollider>(bone.size.x * kind.build);
            break;
        case PartShape::Capsule:
            collider =
                &part.AddComponent<platform::CapsuleCollider>(bone.size.x * kind.build, bone.size.y * kind.height);
            break;
    }
    collider->center = Scaled(bone.centre, kind);
}

// Eleven limp parts, each with its own body and a joint to its parent part, named like
// the walker's bones so the dead body takes the pose the pedestrian died in.
void BuildRagdoll(Object& root, const PedestrianKind& kind, const GameClips& clips) {
    const auto bones = BuildBones(root, kind);
    BuildDeadRoot(root, *bones[0], clips);
    for (std::size_t b = 0; b < kSkeleton.size(); ++b) {
        const Bone& bone = kSkeleton[b];
        Object& part = *bones[b];
        part.layer = kDebrisLayer;
        auto& body = part.AddComponent<platform::RigidBody>();
        body.mass = bone.mass * kind.height * kind.build;
        body.friction = kPartFriction;
        body.linearDamping = kPartLinearDamping;
        body.angularDamping = kPartAngularDamping;
        body.canSleep = true;
        AddPartCollider(part, bone, kind);
        if (bone.parent < 0) continue;
        auto& joint = part.AddComponent<platform::CharacterJoint>();
        joint.connectedBody = bones[static_cast<std::size_t>(bone.parent)]->Ref();
        joint.axis = {1.0f, 0.0f, 0.0f};
        joint.lowTwistLimit = bone.lowTwist;
        joint.highTwistLimit = bone.highTwist;
        joint.swing1Limit = bone.swing;
        joint.swing2Limit = bone.swing;
        joint.hinge = bone.hinge;
        joint.twistLimitSpring.damper = kJointDamper;
        joint.swingLimitSpring.damper = kJointDamper;
        joint.solverIterations = kJointIterations;
    }
}

// One plank for the whole body, for when ragdolls are switched off. Its hips carry the
// pose; the plank below them lies flat, so the body falls over instead of standing.
void BuildSimpleBody(Object& root, const PedestrianKind& kind, const GameClips& clips) {
    platform::Scene& scene = root.GetScene();
    Object& hips = scene.CreateObject(kSkeleton[0].name, &root);
    BuildDeadRoot(root, hips, clips);
    hips.layer = kDebrisLayer;
    hips.transform.localPosition = Scaled(kSkeleton[0].offset, kind);
    auto& body = hips.AddComponent<platform::RigidBody>();
    body.mass = kBodyMass * kind.height * kind.build;
    body.friction = kPartFriction;
    body.canSleep = true;
    Object& plank = scene.CreateObject("Corpse", &hips);
    plank.layer = kDebrisLayer;
    plank.transform.localPosition = {0.0f, -0.7f * kind.height, 0.0f};
    const float half = walker::kAdultHeight * kind.height * 0.5f;
    plank.AddComponent<platform::BoxCollider>(
        glm::vec3(walker::kAdultPlankHalfWidth * kind.build, 0.13f * kind.build, half));
}

void BuildSmoke(Object& root) {
    root.AddComponent<platform::ParticleEffect>(platform::ParticleEffect::Kind::Smoke, kSmokeLifetime, kSmokeSize);
    auto& removal = root.AddComponent<SelfDestroy>();
    removal.fallTime = kSmokeLifetime;
    removal.destroyTime = kSmokeLifetime;
}

}  // namespace

std::vector<std::string> RegisterPedestrianTemplates(platform::Scene& scene, const GameClips& clips) {
    std::vector<std::string> byKind(kKinds.size());
    for (std::size_t k = 1; k < kKinds.size(); ++k) {
        const walker::KindBuild build = walker::KindBuildOf(kKinds[k].name);
        const PedestrianKind kind{kKinds[k].name, kKinds[k].maxspeed, kKinds[k].basePoint, build.height, build.build};
        const std::string name = kind.name;
        const std::string deadPC = name + "Ragdoll";
        const std::string deadMobile = name + "Body";
        scene.RegisterTemplate(
            name, [kind, deadPC, deadMobile](Object& root) { BuildPedestrian(root, kind, deadPC, deadMobile); });
        scene.RegisterTemplate(deadPC, [kind, clips](Object& root) { BuildRagdoll(root, kind, clips); });
        scene.RegisterTemplate(deadMobile, [kind, clips](Object& root) { BuildSimpleBody(root, kind, clips); });
        byKind[k] = name;
    }
    scene.RegisterTemplate(kSmokePuff, BuildSmoke);
    return byKind;
}

}  // namespace crossing::scene
