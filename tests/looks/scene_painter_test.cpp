/*
 * Paints small hand-made scenes into a draw list and checks which shapes come out, with what
 * colour, glow and place. Painted holds the scene, the painter, the list and the view, and its
 * Paint refills that one list each time. The painter carries walking steps and blast effects over
 * from one paint to the next, so the order of paints, frames and changes to the scene is part of
 * each test. All of it is built only where CROSSING_HAVE_WINDOW is defined.
 */
#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include "core/physics_layers.h"
#include "core/scene_names.h"
#include "core/walker_build.h"
#include "platform/anim/animator.h"
#include "platform/fx/camera_shake.h"
#include "platform/fx/fragments.h"
#include "platform/fx/mesh_explosion.h"
#include "platform/fx/particle_effect.h"
#include "platform/physics/blast_shove.h"
#include "platform/physics/collider.h"

#include "looks/scene_painter.h"
#include "pedestrians/dead_body.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

using namespace platform;

// Views from above onto the ground about a point, from a sun straight overhead.
Sight SightOnto(glm::vec3 centre, float reach) {
    // The view looks straight down, so its up direction has to lie in the ground plane. With the
    // usual +y, up and view direction would be parallel and lookAt could not form its axes.
    const glm::mat4 fromAbove =
        glm::lookAt(centre + glm::vec3(0.0f, 50.0f, 0.0f), centre, glm::vec3(0.0f, 0.0f, -1.0f));
    // The eye is 50 above the centre, so near 1 and far 100 cover heights from 49 above it to 50
    // below it. Sideways the box ends exactly reach away from the centre, which the tests of the
    // view's edge count on.
    const glm::mat4 box = glm::ortho(-reach, reach, -reach, reach, 1.0f, 100.0f) * fromAbove;
    return Sight(box, box, glm::vec3(0.0f, 1.0f, 0.0f), 0.0f);
}

struct Painted {
    testing::TestScene t;
    Scene& scene = t.scene;
    ScenePainter painter;
    DrawList list;
    // Wide enough that nothing is left out of sight unless a test narrows it.
    Sight sight = SightOnto(glm::vec3(0.0f), 500.0f);

    // Returns a reference to the one list, which the next call clears. A test that compares two
    // moments must copy the result.
    const DrawList& Paint() {
        list.Clear();
        painter.Paint(scene, list, sight);
        return list;
    }
    Object& Pedestrian(const char* name = "Man") {
        Object& o = scene.CreateObject(name);
        o.tag = names::kEnemyTag;
        // Raising the capsule by half its height puts the object's origin at the feet.
        o.AddComponent<CapsuleCollider>(walker::kAdultRadius, walker::kAdultHeight).center = {
            0.0f, walker::kAdultHeight * 0.5f, 0.0f};
        o.AddComponent<Animator>();
        return o;
    }
};

// Compares the model matrices of the solid shapes bit for bit, in order. Colours and see-through
// shapes do not count. Exact equality works because equal scenes go through the same arithmetic.
bool SameInstances(const DrawList& a, const DrawList& b) {
    for (std::size_t i = 0; i < kPrimitiveCount; ++i) {
        // The sizes must match first, or the index below could run past the end of b.
        if (a.solid[i].size() != b.solid[i].size()) return false;
        for (std::size_t k = 0; k < a.solid[i].size(); ++k)
            if (std::memcmp(&a.solid[i][k].model, &b.solid[i][k].model, sizeof(glm::mat4)) != 0) return false;
    }
    return true;
}

TEST(ScenePainter, DrawsShownObjectsByWhatTheyAreAndSkipsHiddenOnes) {
    Painted p;
    Object& walker = p.Pedestrian();
    // Bones and parts under a drawn root belong to it and are not drawn again.
    Object& bone = p.scene.CreateObject("Head", &walker);
    bone.AddComponent<SphereCollider>(0.12f);
    const std::size_t pedestrian = p.Paint().Total();
    EXPECT_GT(pedestrian, 10u);

    // Only the root is switched off, so a head drawn on its own account would show up in the
    // total.
    walker.SetActive(false);
    EXPECT_EQ(p.Paint().Total(), 0u);
}

TEST(ScenePainter, AVehicleStandsOnItsOwnWheelsAndLosesItsBodyWhenBurstApart) {
    Painted p;
    Object& car = p.scene.CreateObject("Trailer");
    car.tag = names::kCarTag;
    car.AddComponent<BoxCollider>(glm::vec3(1.0f, 1.7f, 7.0f)).center = {0.0f, 1.7f, 0.0f};
    // Even numbers go left and odd ones right, and w / 2 drops the remainder to give seven rows: z
    // runs from -6 for wheels 0 and 1 to -6 + 6 * 1.8 = 4.8 for wheels 12 and 13.
    for (int w = 0; w < 14; ++w) {
        Object& wheel = p.scene.CreateObject("Wheel" + std::to_string(w), &car);
        wheel.tag = names::kWheelTag;
        wheel.transform.localPosition = {w % 2 == 0 ? -0.85f : 0.85f, 0.38f, -6.0f + static_cast<float>(w / 2) * 1.8f};
    }
    const std::size_t whole = p.Paint().Total();
    // Each wheel is a tyre, a hub and two spokes.
    const std::size_t tyres = p.list.Count(Primitive::Cylinder);
    // A tyre and a hub for each of 14 wheels make 28 cylinders. More are allowed, since the body
    // may have some of its own.
    EXPECT_GE(tyres, 28u);

    // A switched-off child with a MeshExplosion marks the body as burst. The wheels are separate
    // children of the car and stay.
    Object& model = p.scene.CreateObject("Model", &car);
    model.AddComponent<MeshExplosion>();
    model.SetActive(false);
    const std::size_t burst = p.Paint().Total();
    EXPECT_LT(burst, whole);
    // Exactly the wheels are left: 14 * 4 = 56 pieces.
    EXPECT_EQ(burst, 14u * 4u);
}

TEST(ScenePainter, WalkersAndVehiclesOutOfSightAreLeftOutAndWalkersKeepTheirStep) {
    Painted seen, unseen;
    for (Painted* p : {&seen, &unseen}) {
        p->Pedestrian().GetComponent<Animator>()->SetFloat("Speed", 2.0f);
        Object& car = p->scene.CreateObject("Sedan");
        car.tag = names::kCarTag;
        car.AddComponent<BoxCollider>(glm::vec3(0.9f, 0.7f, 2.2f));
        car.transform.SetPosition({4.0f, 0.0f, 0.0f});
        // Both painters meet their walker while it is in sight, so they start from the same step.
        p->Paint();
    }
    const std::size_t whole = seen.Paint().Total();
    ASSERT_GT(whole, 0u);
    // Looking at ground 20 away: a car's reach (its box, a wheel and the view's shake) is
    // under 4, a walker's under 3; the sun overhead throws no shadow sideways.
    unseen.sight = SightOnto(glm::vec3(24.0f, 0.0f, 0.0f), 10.0f);
    // This view covers x from 14 to 34, so the car at 4 is 10 short of it and the walker at 0 is
    // 14 short. The hidden scene is still painted once a frame, as the other is, and the walker's
    // step must advance there although nothing is drawn.
    for (int i = 0; i < 7; ++i) {
        seen.t.Frames(1);
        unseen.t.Frames(1);
        seen.Paint();
        EXPECT_EQ(unseen.Paint().Total(), 0u);
    }
    unseen.sight = seen.sight;
    seen.t.Frames(1);
    unseen.t.Frames(1);
    EXPECT_TRUE(SameInstances(seen.Paint(), unseen.Paint())) << "back in sight in step";
    // Just inside the view's edge the car is drawn again.
    unseen.sight = SightOnto(glm::vec3(13.5f, 0.0f, 0.0f), 10.0f);
    // The view now begins at x 3.5, so the car at 4 is inside. The walker at 0 is 3.5 outside,
    // beyond its reach of under 3, so what is drawn comes from the car.
    EXPECT_GT(unseen.Paint().Total(), 0u);
}

TEST(ScenePainter, AWalkerMovesItsLimbsOnlyWhileItsSpeedIsAboveZero) {
    Painted p;
    Object& walker = p.Pedestrian();
    auto& animator = *walker.GetComponent<Animator>();
    p.Paint();
    p.t.Frames(1);
    // A copy, not a reference: the later paints refill the list it came from.
    const DrawList standing = p.Paint();
    p.t.Frames(10);
    EXPECT_TRUE(SameInstances(standing, p.Paint()));

    animator.SetFloat("Speed", 2.0f);
    p.t.Frames(10);
    const DrawList walking = p.Paint();
    EXPECT_FALSE(SameInstances(standing, walking));
    // Paused, the walk stands still too.
    p.scene.time.timeScale = 0.0f;
    // Speed is still 2 here, so only the stopped clock can hold the limbs.
    p.t.Frames(10);
    EXPECT_TRUE(SameInstances(walking, p.Paint()));
}

TEST(ScenePainter, ADeadBodyFadesOutOverItsLastSecondInEitherBuild) {
    for (const bool ragdoll : {true, false}) {
        SCOPED_TRACE(ragdoll);
        Painted p;
        Object& root = p.scene.CreateObject("ManRagdoll(Clone)");
        root.tag = names::kDeadTag;
        auto& body = root.AddComponent<DeadBody>();
        // The fade runs from age 6 to 7, so at 6.5 the opacity is 1 - 0.5 / 1 = 0.5, and 7.5 is
        // past its end.
        body.fadeStart = 6.0f;
        body.fadeTime = 1.0f;
        Object& hips = p.scene.CreateObject("Hips", &root);
        // The ragdoll has a jointed head below the hips, while the other build is one long box.
        // Both must fade alike.
        if (ragdoll) {
            hips.AddComponent<BoxCollider>(glm::vec3(0.17f, 0.1f, 0.12f));
            p.scene.CreateObject("Head", &hips).AddComponent<SphereCollider>(0.12f);
        } else {
            hips.AddComponent<BoxCollider>(glm::vec3(0.22f, 0.13f, 0.87f));
        }
        const std::size_t whole = p.Paint().Total();
        ASSERT_GT(whole, 0u);
        for (const auto& shapes : p.list.seeThrough) EXPECT_TRUE(shapes.empty()) << "solid while it lies there";

        // The age is set by hand and no frame runs, so nothing but the fade can change the
        // picture.
        body.age = 6.5f;
        const DrawList& fading = p.Paint();
        EXPECT_EQ(fading.Total(), whole) << "the same pieces";
        for (const auto& shapes : fading.seeThrough)
            for (const Instance& piece : shapes) EXPECT_NEAR(piece.colour.a, 0.5f, 1e-5f);

        body.age = 7.5f;
        EXPECT_EQ(p.Paint().Total(), 0u) << "faded away";
    }
}

TEST(ScenePainter, UnknownSolidsAreGreyShapesWhileVolumesAndGroundStayInvisible) {
    Painted p;
    p.scene.CreateObject("Crate").AddComponent<BoxCollider>(glm::vec3(0.5f));
    Object& trigger = p.scene.CreateObject("Zone");
    trigger.AddComponent<BoxCollider>(glm::vec3(2.0f), true);
    Object& ground = p.scene.CreateObject("Ground");
    // The ground's collider is as solid as the crate's, so it needs the layer to be told apart.
    ground.layer = kGroundLayer;
    ground.AddComponent<BoxCollider>(glm::vec3(100.0f, 1.0f, 100.0f));
    const DrawList& list = p.Paint();
    EXPECT_EQ(list.Total(), 1u);
    ASSERT_EQ(list.solid[static_cast<std::size_t>(Primitive::Cube)].size(), 1u);
    EXPECT_NEAR(list.solid[static_cast<std::size_t>(Primitive::Cube)][0].colour.r, 0.55f, 0.01f);
}

TEST(ScenePainter, SignalHeadsUnderTheCrossroadLightTheLampOfTheirStep) {
    Painted p;
    Object& crossroad = p.scene.CreateObject(names::kCrossroad);
    Object& head = p.scene.CreateObject("VehicleSignal1", &crossroad);
    head.transform.localPosition = {0.0f, 3.0f, 0.0f};
    auto& animator = head.AddComponent<Animator>();
    // A vehicle head's lamps are plain discs; the green one glows only on green.
    auto greenGlow = [&] {
        int lit = 0;
        // Counts discs that glow and are clearly green: red must stay below half of green, so a
        // lamp with green 0.8 and red 0.4 or more, such as a yellow one, is not counted.
        for (const Instance& i : p.Paint().solid[static_cast<std::size_t>(Primitive::Cylinder)])
            if (i.emissive >= 1.0f && i.colour.g > 0.4f && i.colour.r < 0.5f * i.colour.g) ++lit;
        return lit;
    };
    animator.SetInteger("State", 0);
    EXPECT_EQ(greenGlow(), 0);
    animator.SetInteger("State", 3);
    EXPECT_GT(greenGlow(), 0);
    // State is still 3, so this flag alone must put the green lamp out.
    animator.SetBool("Vehicle", true);
    EXPECT_EQ(greenGlow(), 0);

    // The same animator elsewhere is no signal head.
    Object& loose = p.scene.CreateObject("Banner");
    loose.AddComponent<Animator>().SetInteger("State", 3);
    // With the real head hidden, anything still drawn would have to come from the banner.
    head.SetActive(false);
    EXPECT_EQ(p.Paint().Total(), 0u);
}

TEST(ScenePainter, EffectsShowWhilePlayingAndVanishWhenDone) {
    Painted p;
    Object& smoke = p.scene.CreateObject("Smoke");
    auto& effect = smoke.AddComponent<ParticleEffect>(ParticleEffect::Kind::Smoke, 1.0f, 1.0f);
    EXPECT_GT(p.Paint().Total(), 0u);
    // Equal counts mean the smoke is made of see-through spheres and nothing else.
    EXPECT_EQ(p.list.Total(), p.list.seeThrough[static_cast<std::size_t>(Primitive::Sphere)].size());
    effect.age = 1.0f;
    EXPECT_EQ(p.Paint().Total(), 0u);

    Object& pieces = p.scene.CreateObject("Fragments");
    auto& fragments = pieces.AddComponent<Fragments>();
    fragments.pieces.resize(3);
    EXPECT_EQ(p.Paint().Count(Primitive::Cube), 3u);
    // An age equal to the lifetime already counts as over.
    fragments.age = fragments.lifetime;
    EXPECT_EQ(p.Paint().Total(), 0u);
}

// The blast's own object goes within half a second; its look outlives it.
TEST(ScenePainter, ABlastFlashesJoltsTheCameraAndLeavesSmokeAndAScorchThatFade) {
    Painted p;
    Object& blast = p.scene.CreateObject("ExplosionSphere");
    blast.AddComponent<SphereCollider>(0.5f, true);
    blast.AddComponent<BlastShove>();
    blast.transform.localPosition = {3.0f, 0.5f, -1.0f};
    // Collects copies of the spheres, solid or see-through, that glow or do not. Glow is what
    // tells the flash from the smoke.
    auto spheres = [](const DrawList& list, bool glowing) {
        std::vector<Instance> found;
        for (const auto* group : {&list.solid, &list.seeThrough})
            for (const Instance& i : (*group)[static_cast<std::size_t>(Primitive::Sphere)])
                if ((i.emissive > 0.5f) == glowing) found.push_back(i);
        return found;
    };

    // The blast has to be painted once while its object exists. What the later paint shows is
    // carried on from here, after the object is destroyed.
    const DrawList& bang = p.Paint();
    const auto flash = spheres(bang, true);
    ASSERT_FALSE(flash.empty());
    // The length of the matrix's first column is the sphere's scale along x.
    EXPECT_GT(glm::length(glm::vec3(flash[0].model[0])), 4.0f);
    // Offset takes a time, so the jolt can be read 0.05 s ahead without running a frame.
    EXPECT_GT(glm::length(p.scene.Shared<CameraShake>().Offset(p.scene.time.time + 0.05)), 0.05f);
    p.t.Seconds(0.5f);
    p.scene.Destroy(blast);
    p.t.Seconds(1.0f);

    const DrawList& after = p.Paint();
    EXPECT_TRUE(spheres(after, true).empty());
    const auto smoke = spheres(after, false);
    ASSERT_FALSE(smoke.empty());
    for (const Instance& puff : smoke) {
        // The matrix's fourth column is the position. The blast was at height 0.5, so each puff
        // must have risen by more than 1 in the 1.5 s since.
        EXPECT_GT(puff.model[3].y, 1.5f) << "risen above the blast";
        EXPECT_LT(puff.colour.a, 1.0f);
        EXPECT_LT(glm::vec3(puff.colour).r, 0.6f) << "dark smoke";
    }
    EXPECT_FALSE(after.seeThrough[static_cast<std::size_t>(Primitive::Cylinder)].empty()) << "the scorch";
    // Exactly zero, so that no leftover offset keeps the camera out of place.
    EXPECT_EQ(p.scene.Shared<CameraShake>().Offset(p.scene.time.time), glm::vec3(0.0f));

    p.t.Seconds(8.0f);
    EXPECT_EQ(p.Paint().Total(), 0u);
}

}  // namespace
}  // namespace crossing

#endif
