/*
 * Fills a draw list, once per frame, with simple shapes for the moving things of the scene. Paint
 * goes through the objects and picks a painter by tag first, then by component, and falls back to
 * grey collider shapes. A tagged root paints its whole subtree, so its descendants are passed
 * over. Two kinds of state last between frames: a memory per object, holding the walk phase and
 * marking blasts already noted, and a list of bursts that outlives the objects that caused them.
 * Memories must be refreshed during the pass, because entries not touched in it are dropped at its
 * end.
 */
#include "looks/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "core/junction_geometry.h"
#include "core/physics_layers.h"
#include "core/scene_names.h"
#include "core/walker_build.h"
#include "looks/pedestrian_figure.h"
#include "looks/signal_head.h"
#include "looks/vehicle_model.h"
#include "pedestrians/dead_body.h"
#include "platform/anim/animator.h"
#include "platform/fx/camera_shake.h"
#include "platform/fx/fragments.h"
#include "platform/fx/mesh_explosion.h"
#include "platform/fx/particle_effect.h"
#include "platform/physics/blast_shove.h"
#include "platform/physics/collider.h"
#include "platform/physics/drawn_pose.h"
#include "platform/runtime/active_camera.h"
#include "platform/runtime/camera.h"
#include "platform/runtime/scene.h"

namespace crossing {

using platform::Animator;
using platform::BlastShove;
using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::Collider;
using platform::DrawList;
using platform::Fragment;
using platform::Fragments;
using platform::MeshExplosion;
using platform::Object;
using platform::ParticleEffect;
using platform::Primitive;
using platform::Scene;
using platform::SphereCollider;

namespace {

// Radians of the walk cycle per unit walked.
constexpr float kStepPerUnit = 3.4f;
// A walker at this speed or faster takes full running strides.
constexpr float kRunningSpeed = 4.5f;
// How a blast looks: its size, the flash, how long the smoke and the scorch mark stay,
// and how hard the camera is jolted.
constexpr float kBurstRadius = 2.6f;
constexpr float kFlashSeconds = 0.18f;
constexpr float kSmokeSeconds = 4.5f;
// The longest of the three times, and the one by which PaintBursts drops a burst; smoke set to
// last longer would be cut short.
constexpr float kScorchSeconds = 8.0f;
constexpr float kShakeStrength = 0.7f;
// A blast painted this frame may shake the view by up to its strength before it is drawn:
// what is left out for lying out of sight lies that much further out.
constexpr float kSightMargin = kShakeStrength;
const glm::vec3 kUnknownGrey(0.55f, 0.56f, 0.58f);

// Position and rotation as drawn this frame, without the scale.
glm::mat4 Pose(const Object& object) {
    // The scale is left out because a wheel's radius is already in world units when it meets this
    // matrix, and would be scaled twice.
    return platform::DrawnPlacement(object, glm::translate(glm::mat4(1.0f), object.transform.Position()) *
                                                glm::mat4_cast(object.transform.Rotation()));
}

// Reads the length of the x axis, so it holds for matrices that scale all axes alike; a scale of
// (2, 1, 1) gives 2.
float UniformScale(const glm::mat4& m) { return glm::length(glm::vec3(m[0])); }

// Starts at the parent, so a tagged root does not count as being under itself. Without this test
// the wheels and body parts would be painted a second time as grey colliders.
bool UnderDrawnRoot(const Object& object) {
    for (const Object* o = object.transform.Parent(); o != nullptr; o = o->transform.Parent())
        if (o->tag == names::kEnemyTag || o->tag == names::kCarTag || o->tag == names::kDeadTag) return true;
    return false;
}

// Tells the animators of signal heads from others by the name of an ancestor.
bool UnderCrossroad(const Object& object) {
    for (const Object* o = object.transform.Parent(); o != nullptr; o = o->transform.Parent())
        if (o->name == names::kCrossroad) return true;
    return false;
}

// The collider's shape, in grey or the given colour, as it stands in the world.
void AddColliderShape(DrawList& list, const Collider& collider, glm::vec3 colour) {
    // The centre is applied inside the object's own space, so it turns and scales with the object.
    const glm::mat4 world = glm::translate(platform::DrawnWorldMatrix(collider.GetObject()), collider.center);
    switch (collider.GetShape()) {
        case Collider::Shape::Box:
            list.Add(Primitive::Cube, glm::scale(world, static_cast<const BoxCollider&>(collider).halfExtents * 2.0f),
                     colour);
            break;
        case Collider::Shape::Sphere:
            list.Add(Primitive::Sphere,
                     glm::scale(world, glm::vec3(static_cast<const SphereCollider&>(collider).radius * 2.0f)), colour);
            break;
        // The height includes both round ends: height 1.8 and radius 0.3 give a middle of 1.2 with
        // spheres at -0.6 and 0.6. A capsule shorter than its diameter gets a middle of 0, and the
        // two spheres coincide.
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const float d = capsule.radius * 2.0f;
            const float middle = std::max(capsule.height - d, 0.0f);
            list.Add(Primitive::Cylinder, glm::scale(world, {d, middle, d}), colour);
            for (float end : {-0.5f, 0.5f})
                list.Add(Primitive::Sphere, glm::scale(glm::translate(world, {0, end * middle, 0}), glm::vec3(d)),
                         colour);
            break;
        }
        case Collider::Shape::Plane: break;
    }
}

// Where a pedestrian's feet are, how tall and how broad it stands: its capsule's measure,
// or its look's without one.
struct Stance {
    // Measured from the object's origin along its own up axis, not a height in the world.
    float feetY = 0.0f;
    float height = walker::kAdultHeight;
    float build = 1.0f;
};

Stance StanceOf(const Object& object, const PedestrianLook& look) {
    Stance stance{0.0f, walker::kAdultHeight * look.height, look.build};
    if (const auto* capsule = object.GetComponent<CapsuleCollider>(); capsule != nullptr && capsule->height > 0.5f) {
        stance.feetY = capsule->center.y - capsule->height * 0.5f;
        stance.height = capsule->height;
        stance.build = walker::BuildOf(capsule->radius);
    }
    return stance;
}

void PaintVehicle(const Object& car, DrawList& list, const platform::Sight& sight) {
    VehicleLook look = VehicleLookFor(car.name);
    // Without a box collider the body stands on the object's origin, so its centre is half its
    // height up.
    glm::vec3 centre(0.0f, look.halfExtents.y, 0.0f);
    glm::vec3 half = look.halfExtents;
    if (const auto* box = car.GetComponent<BoxCollider>()) {
        centre = box->center;
        half = box->halfExtents;
    }
    const glm::mat4 frame = platform::DrawnWorldMatrix(car);
    // A half height of 0.75 gives 0.315; a tall body of 1.6 would give 0.672 and is held at 0.6.
    const float defaultRadius = std::clamp(half.y * 0.42f, 0.28f, 0.6f);
    // Wheels reach below the body by their radius at most.
    const float reach = (glm::length(half) + defaultRadius) * UniformScale(frame) + kSightMargin;
    // Vehicles keep nothing between frames, so leaving early loses no state, unlike with
    // pedestrians.
    if (!sight.MayShow({glm::vec3(frame * glm::vec4(centre, 1.0f)), reach})) return;
    // The model's burst pieces take its paint; the body does too, so both match.
    const auto* burst = car.GetComponentInChildren<MeshExplosion>(true);
    // An inactive burst object means the model has blown apart: the body and the stand-by wheels
    // are then left out, though wheel objects still active are painted.
    const bool burstApart = burst != nullptr && !burst->GetObject().ActiveInHierarchy();
    if (burst != nullptr) look.paint = glm::vec3(burst->colour);
    if (!burstApart) AddVehicleBody(list, frame, centre, half, look);

    std::vector<Object*> wheels;
    // Walks the whole subtree with a stack, since wheels may sit at any depth. The const_cast just
    // lets the car share a vector with its children; nothing is changed through it.
    std::vector<Object*> open{const_cast<Object*>(&car)};
    while (!open.empty()) {
        Object* o = open.back();
        open.pop_back();
        for (Object* child : o->transform.Children()) {
            if (child->tag == names::kWheelTag) wheels.push_back(child);
            open.push_back(child);
        }
    }
    // A wheel reaches from its hub down to the road under the vehicle, or is as its sphere.
    const glm::mat4 toCar = glm::inverse(frame);
    const float bottom = centre.y - half.y;
    const float scale = UniformScale(frame);
    for (const Object* wheel : wheels) {
        // Tested here and not while collecting, so a car whose wheels are all switched off still
        // has a filled list and gets no stand-by wheels.
        if (!wheel->ActiveInHierarchy()) continue;
        // The hub's height in the car's own space serves as the radius, with the car's origin
        // taken as road level: a hub at 0.35 gives radius 0.35 times the car's scale. Heights
        // outside 0.15 to 1.2 fall back to the default radius.
        const float hub = glm::vec3(toCar * glm::vec4(platform::DrawnPosition(*wheel), 1.0f)).y;
        float radius = (hub > 0.15f && hub < 1.2f ? hub : defaultRadius) * scale;
        // A sphere collider overrides the guess, using the wheel's own world scale.
        if (const auto* sphere = wheel->GetComponent<SphereCollider>())
            radius = sphere->radius * UniformScale(wheel->transform.WorldMatrix());
        AddWheel(list, Pose(*wheel), radius, radius * 0.75f);
    }
    if (!wheels.empty() || burstApart) return;
    // A model without wheel objects still stands on wheels, if still ones.
    const float r = defaultRadius;
    // These wheels are placed through `frame`, which already holds the scale, so r stays unscaled
    // here.
    for (float side : {-1.0f, 1.0f})
        for (float along : {-0.62f, 0.62f})
            AddWheel(
                list,
                glm::translate(frame, {centre.x + side * (half.x - r * 0.3f), bottom + r, centre.z + along * half.z}),
                r, r * 0.75f);
}

// A body in one piece (a box along its length) is a figure lying along that box, face up.
void AddLyingFigure(DrawList& list, const BoxCollider& plank, const PedestrianLook& look) {
    const glm::vec3 half = plank.halfExtents;
    const glm::mat4 box = glm::translate(platform::DrawnWorldMatrix(plank.GetObject()), plank.center);
    // Maps the figure's up to the box's +z, its front to +y and its x to -x, with the feet at the
    // -z end. The minus on x keeps this a pure rotation; with a plus the figure would come out
    // mirrored. A half length of 0.85 gives a figure 1.7 tall with its feet at -0.85.
    const glm::mat4 alongLength(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 1, 0, 0),
                                glm::vec4(0, 0, -half.z, 1));
    AddPedestrianFigure(list, box * alongLength, look, half.z * 2.0f, walker::BuildOfPlank(half.x), {});
}

// Chooses between three forms: a single box becomes a lying figure, other sets of colliders are
// drawn part by part, and a body without colliders gets a figure laid down at its pose.
void PaintDeadBody(const Object& body, DrawList& list) {
    const PedestrianLook& look = PedestrianLookFor(body.name);
    std::vector<const Collider*> parts;
    std::vector<const Object*> open{&body};
    while (!open.empty()) {
        const Object* o = open.back();
        open.pop_back();
        // Children are pushed after this test, so an inactive object hides its whole branch.
        if (!o->ActiveInHierarchy()) continue;
        for (const Object* child : o->transform.Children()) open.push_back(child);
        for (const auto& component : o->Components())
            if (const auto* collider = dynamic_cast<const Collider*>(component.get());
                collider != nullptr && collider->enabled)
                parts.push_back(collider);
    }
    if (parts.size() == 1 && parts[0]->GetShape() == Collider::Shape::Box) {
        AddLyingFigure(list, static_cast<const BoxCollider&>(*parts[0]), look);
        return;
    }
    for (const Collider* part : parts) AddColliderShape(list, *part, BodyPartColour(look, part->GetObject().name));
    if (!parts.empty()) return;
    // Turning by -90 degrees about x lays the head towards -z with the face up, 0.12 above the
    // origin.
    const glm::mat4 lying =
        glm::rotate(glm::translate(Pose(body), {0.0f, 0.12f, 0.0f}), glm::radians(-90.0f), {1, 0, 0});
    AddPedestrianFigure(list, lying, look, walker::kAdultHeight * look.height, look.build, {});
}

// A body fades out over its last second rather than sinking through the road.
void PaintFadingBody(const Object& body, DrawList& list) {
    const auto* dead = body.GetComponent<DeadBody>();
    // A body without the component counts as fully opaque.
    const float opacity = dead != nullptr ? dead->Opacity() : 1.0f;
    if (opacity >= 1.0f) {
        PaintDeadBody(body, list);
        return;
    }
    if (opacity <= 0.0f) return;
    // The body is painted into a scratch list first, since its painters take no opacity. Each
    // piece is then copied over with its alpha multiplied: 0.5 at opacity 0.5, glow unchanged.
    DrawList whole;
    PaintDeadBody(body, whole);
    for (std::size_t shape = 0; shape < platform::kPrimitiveCount; ++shape)
        for (const auto* pieces : {&whole.solid[shape], &whole.mirrored[shape], &whole.seeThrough[shape]})
            for (const platform::Instance& piece : *pieces)
                list.Add(static_cast<Primitive>(shape), piece.model,
                         piece.colour * glm::vec4(1.0f, 1.0f, 1.0f, opacity), piece.emissive);
}

void PaintFragments(const Fragments& fragments, DrawList& list) {
    const float alpha = fragments.Alpha();
    if (alpha <= 0.0f) return;
    for (const Fragment& piece : fragments.pieces) {
        // Pieces hold world positions, so the owner's transform is not applied. Their size is a
        // half extent, hence the doubling.
        const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), piece.position) * glm::mat4_cast(piece.rotation),
                                       piece.size * 2.0f);
        list.Add(Primitive::Cube, m, glm::vec4(glm::vec3(piece.colour), piece.colour.a * alpha));
    }
}

// A ball of fire of that radius; a few lumps around the centre make it less of a perfect sphere.
void AddFireball(DrawList& list, glm::vec3 centre, float radius, float heat, float alpha, std::uint32_t seed) {
    // Heat runs from cool at 0 through warm at 0.5 to hot at 1; 0.75 lies halfway between warm and
    // hot.
    const glm::vec3 hot(1.0f, 0.92f, 0.55f), warm(1.0f, 0.45f, 0.08f), cool(0.55f, 0.08f, 0.02f);
    const glm::vec3 colour =
        heat > 0.5f ? glm::mix(warm, hot, (heat - 0.5f) * 2.0f) : glm::mix(cool, warm, heat * 2.0f);
    list.Add(Primitive::Sphere, glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(radius * 2.0f)),
             glm::vec4(colour, alpha * 0.9f), 1.0f);
    for (int i = 0; i < 5; ++i) {
        // Depends on seed and index alone, so the lumps keep their places from frame to frame.
        // Seed 0 puts them at 0, 131, 262, 33 and 164 degrees.
        const float a = static_cast<float>((seed * 7u + static_cast<std::uint32_t>(i) * 131u) % 360u);
        const glm::vec3 offset(std::cos(glm::radians(a)) * radius * 0.55f,
                               radius * (0.15f + 0.12f * static_cast<float>(i % 3)),
                               std::sin(glm::radians(a)) * radius * 0.55f);
        // Each lump has radius 0.6 of the ball's and sits 0.55 out, so it bulges to 1.15 radii
        // sideways.
        list.Add(Primitive::Sphere,
                 glm::scale(glm::translate(glm::mat4(1.0f), centre + offset), glm::vec3(radius * 1.2f)),
                 glm::vec4(glm::mix(colour, cool, 0.3f), alpha * 0.7f), 1.0f);
    }
}

void PaintEffect(const ParticleEffect& effect, DrawList& list) {
    const float p = effect.Progress();
    if (p >= 1.0f) return;
    const Object& object = effect.GetObject();
    const glm::vec3 centre = platform::DrawnPosition(object);
    const float size = effect.size * UniformScale(object.transform.WorldMatrix());
    // Fixed for the object's life, which keeps the pattern of lumps and puffs steady while the
    // effect runs.
    const std::uint32_t seed = object.Ref().Index();
    switch (effect.kind) {
        case ParticleEffect::Kind::Fireball:
            // The square root makes it swell fast and then slow down: at p = 0.25 it has 0.675 of
            // its size, heat 0.75 and alpha of about 0.94.
            AddFireball(list, centre, size * (0.35f + 0.65f * std::sqrt(p)), 1.0f - p, 1.0f - p * p, seed);
            break;
        case ParticleEffect::Kind::Flash:
            list.Add(Primitive::Sphere,
                     glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(size * 2.0f * (0.3f + 0.9f * p))),
                     glm::vec4(1.0f, 0.97f, 0.8f, 0.9f * (1.0f - p) * (1.0f - p)), 1.0f);
            break;
        case ParticleEffect::Kind::Smoke:
            for (int i = 0; i < 6; ++i) {
                const float a = glm::radians(static_cast<float>(i) * 60.0f + static_cast<float>(seed % 60u));
                // As p goes from 0 to 1 the ring widens from 0.18 to 0.78 of the size and climbs
                // from 0.2 to 1.4 of it; the last term staggers the puffs in height.
                const glm::vec3 at = centre + glm::vec3(std::cos(a) * size * 0.6f * (0.3f + p),
                                                        size * (0.2f + 1.2f * p) + 0.1f * static_cast<float>(i),
                                                        std::sin(a) * size * 0.6f * (0.3f + p));
                const float shade = 0.5f + 0.06f * static_cast<float>(i % 3);
                list.Add(Primitive::Sphere,
                         glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(size * (0.7f + 1.0f * p))),
                         glm::vec4(glm::vec3(shade), 0.6f * (1.0f - p)));
            }
            break;
    }
}

// A white line across the lane at the crossing's side of a stop-line volume.
void PaintStopLine(const Object& volume, DrawList& list) {
    const auto* box = volume.GetComponent<BoxCollider>();
    if (box == nullptr) return;
    const glm::mat4 world = volume.transform.WorldMatrix();
    // Starts inside out so that the first corner sets both ends. Going through all eight corners
    // gives the world extent even of a rotated volume.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` pick the signs: 5 is binary 101, so +x, -y, +z.
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 p(world * glm::vec4(box->center + sign * box->halfExtents, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Clipped to the lanes so the line does not run onto the pavement; a volume wholly beside them
    // gets none.
    const float z0 = std::max(lo.z, -junction::kLaneEdge), z1 = std::min(hi.z, junction::kLaneEdge);
    if (z1 <= z0) return;
    // Takes the end nearer to x = 0: a volume from -12 to -8 puts the line at -8, one from 8 to 12
    // at 8.
    const float x = (lo.x + hi.x) < 0.0f ? hi.x : lo.x;
    list.Add(Primitive::Cube,
             glm::scale(glm::translate(glm::mat4(1.0f), {x, 0.012f, (z0 + z1) * 0.5f}), {0.4f, 0.01f, z1 - z0}),
             glm::vec3(0.92f));
}

}  // namespace

// Entries are keyed by index, but the full reference is compared as well, so a different object
// under the same index starts afresh with phase 0. Setting lastFrame is what carries the entry
// through the clean-up in Paint.
ScenePainter::Memory& ScenePainter::Remember(const Object& object, double now, long frame) {
    Memory& m = memory_[object.Ref().Index()];
    if (!(m.object == object.Ref())) m = Memory{object.Ref(), 0.0f, now, frame};
    m.lastFrame = frame;
    return m;
}

void ScenePainter::PaintPedestrian(const Object& object, DrawList& list, const platform::Sight& sight, float dt,
                                   double now, long frame) {
    // Must come before the sight test, or a walker out of view would be forgotten and lose its
    // phase.
    Memory& m = Remember(object, now, frame);
    const auto* animator = object.GetComponentInChildren<Animator>(true);
    // Without an animator the figure stands still; a negative speed still moves the legs. A speed
    // of 1.5 over 0.02 seconds adds 1.5 * 0.02 * 3.4 = 0.102 radians, wrapped at a full turn so
    // the phase stays small.
    const float speed = animator != nullptr ? std::abs(animator->GetFloat("Speed")) : 0.0f;
    // Out of sight it keeps walking, so it comes back into view in step.
    m.walkPhase = std::fmod(m.walkPhase + speed * dt * kStepPerUnit, glm::two_pi<float>());
    const PedestrianLook& look = PedestrianLookFor(object.name);
    const Stance stance = StanceOf(object, look);
    // Arms and a stride reach no further from the middle than the figure is tall.
    const glm::mat4 feet = glm::translate(Pose(object), {0.0f, stance.feetY, 0.0f});
    if (!sight.MayShow(
            {glm::vec3(feet * glm::vec4(0.0f, stance.height * 0.5f, 0.0f, 1.0f)), stance.height + kSightMargin}))
        return;
    // Any real walk starts at a stride of 0.35, so slow walkers do not shuffle: speed 1.5 gives
    // about 0.57 and 4.5 gives 1.
    const float stride = speed > 0.05f ? std::clamp(0.35f + 0.65f * speed / kRunningSpeed, 0.0f, 1.0f) : 0.0f;
    AddPedestrianFigure(list, feet, look, stance.height, stance.build, {m.walkPhase, stride});
}

// Called every frame for a live blast, but adds a burst and a jolt just on the first. A blast left
// unpainted for a frame is forgotten, and counts as new when it returns.
void ScenePainter::NoteBlast(Scene& scene, const Object& object, double now, long frame) {
    const auto* sphere = object.GetComponent<SphereCollider>();
    if (sphere == nullptr) return;
    // Has to be read before Remember, which creates the entry. The contains test comes first
    // because operator[] would add one too.
    const bool seen = memory_.contains(object.Ref().Index()) && memory_[object.Ref().Index()].object == object.Ref();
    Remember(object, now, frame);
    if (seen) return;
    // Copies what the painting needs, so smoke and scorch go on after the blast object is gone.
    bursts_.push_back({platform::DrawnPosition(object) + sphere->center, now, object.Ref().Index()});
    scene.Shared<platform::CameraShake>().Kick(kShakeStrength, now);
}

void ScenePainter::PaintBursts(DrawList& list, double now) {
    // A birth time later than now means the clock has gone back; such bursts are dropped, as their
    // negative age would upset the fades below.
    std::erase_if(bursts_, [now](const Burst& b) { return now - b.born > kScorchSeconds || now < b.born; });
    for (const Burst& b : bursts_) {
        const float age = static_cast<float>(now - b.born);
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), b.centre);
        if (age < kFlashSeconds) {
            const float p = age / kFlashSeconds;
            // Grows from 2 to 5.5 burst radii across while its alpha falls from 1 to 0.4.
            list.Add(Primitive::Sphere, glm::scale(at, glm::vec3(kBurstRadius * (2.0f + 3.5f * p))),
                     glm::vec4(1.0f, 0.98f, 0.88f, 1.0f - 0.6f * p * p), 1.0f);
        }
        // Dark smoke rolls up out of the fire and thins as it climbs.
        if (age > 0.15f && age < kSmokeSeconds) {
            const float p = age / kSmokeSeconds;
            // Fades the smoke in over 0.4 seconds from age 0.15, so it does not pop up while the
            // flash is still showing: at 0.35 it is at half strength.
            const float gather = std::min(1.0f, (age - 0.15f) / 0.4f);
            for (int i = 0; i < 7; ++i) {
                // Seven puffs, 51.4 degrees apart, close the ring; the seed turns it so that
                // bursts differ.
                const float a = glm::radians(static_cast<float>(i) * 51.4f + static_cast<float>(b.seed % 50u));
                const float spread = kBurstRadius * (0.25f + 0.5f * p);
                const glm::vec3 puff =
                    b.centre + glm::vec3(std::cos(a) * spread, 0.8f + age * 1.5f + 0.35f * static_cast<float>(i),
                                         std::sin(a) * spread);
                const float shade = 0.2f + 0.04f * static_cast<float>(i % 3) + 0.25f * p;
                list.Add(
                    Primitive::Sphere,
                    glm::scale(glm::translate(glm::mat4(1.0f), puff), glm::vec3(kBurstRadius * (0.55f + 0.5f * p))),
                    glm::vec4(glm::vec3(shade), 0.6f * gather * (1.0f - p)));
            }
        }
        const float scorch = 1.0f - age / kScorchSeconds;
        // Laid at a fixed height by the road whatever the height of the blast, with its top at
        // 0.02, just over a stop line's 0.017. Its alpha falls evenly from 0.7, reaching 0.35
        // after 4 seconds.
        list.Add(Primitive::Cylinder,
                 glm::scale(glm::translate(glm::mat4(1.0f), {b.centre.x, 0.015f, b.centre.z}),
                            {kBurstRadius * 1.6f, 0.01f, kBurstRadius * 1.6f}),
                 glm::vec4(0.05f, 0.04f, 0.03f, 0.7f * scorch));
    }
}

void ScenePainter::Paint(Scene& scene, DrawList& list, const platform::Sight& sight) {
    const double now = scene.time.time;
    // Held at 0 when the clock goes back, so walk phases never run in reverse.
    const float dt = static_cast<float>(std::max(now - lastTime_, 0.0));
    lastTime_ = now;
    const long frame = scene.time.frameCount;
    std::optional<glm::vec3> viewer;
    if (const platform::Camera* camera = platform::ActiveCamera(scene))
        viewer = camera->GetObject().transform.Position();

    for (const Object* object : scene.Objects()) {
        if (!object->ActiveInHierarchy() || UnderDrawnRoot(*object)) continue;
        if (object->tag == names::kEnemyTag) {
            PaintPedestrian(*object, list, sight, dt, now, frame);
            continue;
        }
        if (object->tag == names::kCarTag) {
            PaintVehicle(*object, list, sight);
            continue;
        }
        if (object->tag == names::kDeadTag) {
            PaintFadingBody(*object, list);
            continue;
        }
        // There is no continue here: the volume still goes through the checks below.
        if (object->tag == names::kSignalForCarTag) PaintStopLine(*object, list);

        // Fragments and an effect may share one object, so both are tried before this flag holds
        // back the grey shapes.
        bool drawn = false;
        if (const auto* fragments = object->GetComponent<Fragments>(); fragments != nullptr && fragments->enabled) {
            PaintFragments(*fragments, list);
            drawn = true;
        }
        if (const auto* effect = object->GetComponent<ParticleEffect>(); effect != nullptr && effect->enabled) {
            PaintEffect(*effect, list);
            drawn = true;
        }
        if (object->GetComponent<BlastShove>() != nullptr) {
            NoteBlast(scene, *object, now, frame);
            // Skips the rest so that the blast's own sphere collider is not painted as a grey
            // ball.
            continue;
        }
        if (const auto* animator = object->GetComponent<Animator>(); animator != nullptr && UnderCrossroad(*object)) {
            const SignalParameters parameters{animator->GetInteger("State"), animator->GetBool("Pede"),
                                              animator->GetBool("Vehicle")};
            AddSignalHead(list, *object, HeadKindOf(*object), parameters, now, viewer);
            continue;
        }
        if (drawn || object->layer == kGroundLayer || object->layer == kVolumeLayer) continue;
        // The fallback for objects nothing above has drawn. Triggers are left out because they
        // mark zones, not solid things.
        for (const auto& component : object->Components())
            if (const auto* collider = dynamic_cast<const Collider*>(component.get());
                collider != nullptr && collider->enabled && !collider->IsTrigger())
                AddColliderShape(list, *collider, kUnknownGrey);
    }

    // Comes after the loop so that a blast noted in this pass shows its flash in the same frame.
    PaintBursts(list, now);

    // Forget objects that were not drawn this frame.
    for (auto it = memory_.begin(); it != memory_.end();)
        it = it->second.lastFrame == frame ? std::next(it) : memory_.erase(it);
}

}  // namespace crossing
