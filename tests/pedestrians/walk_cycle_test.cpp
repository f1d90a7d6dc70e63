/*
 * Checks how WalkCycle turns the animator's "Speed" into swinging bones, and the velocity it
 * reports for a bone. The fixture builds a small skeleton and hands its bones to the cycle before
 * the first frame. Each test then sets a speed, runs frames of 0.02 seconds and reads the bones'
 * local rotations or world positions.
 */
#include "pedestrians/walk_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animator.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// A walker's root with its animation and the bones the cycle swings: thighs, shins and
// arms on both sides, and a spine.
struct Walker {
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    platform::Object& root = scene.CreateObject("Walker");
    platform::Animator& anim = root.AddComponent<platform::Animator>();
    // Bone() is called while the members are still being built. That works because it uses only
    // scene, which is declared above, and because each parent is declared before its children.
    platform::Object& spine = Bone("Spine", root, {0.0f, 1.0f, 0.0f});
    platform::Object* thigh[2]{&Bone("UpperLeg.L", root, {-0.1f, 0.9f, 0.0f}),
                               &Bone("UpperLeg.R", root, {0.1f, 0.9f, 0.0f})};
    platform::Object* shin[2]{&Bone("LowerLeg.L", *thigh[0], {0.0f, -0.45f, 0.0f}),
                              &Bone("LowerLeg.R", *thigh[1], {0.0f, -0.45f, 0.0f})};
    platform::Object* arm[2]{&Bone("UpperArm.L", spine, {-0.25f, 0.4f, 0.0f}),
                             &Bone("UpperArm.R", spine, {0.25f, 0.4f, 0.0f})};
    WalkCycle& cycle = root.AddComponent<WalkCycle>();

    Walker() {
        cycle.spine = spine.Ref();
        for (int side = 0; side < 2; ++side) {
            cycle.upperLeg[side] = thigh[side]->Ref();
            cycle.lowerLeg[side] = shin[side]->Ref();
            cycle.upperArm[side] = arm[side]->Ref();
        }
        // The speed of a full run: the swing grows up to here, and a speed of 9 must swing no
        // wider than 45 degrees.
        cycle.runningSpeed = 4.0f;
        cycle.strideLength = 1.5f;
    }
    platform::Object& Bone(const char* name, platform::Object& parent, glm::vec3 at) {
        platform::Object& o = scene.CreateObject(name, &parent);
        o.transform.localPosition = at;
        return o;
    }
    // The bone's turn about its x, in degrees.
    static float Swing(const platform::Object& bone) {
        const glm::quat q = bone.transform.localRotation;
        // A turn by an angle about x has x = sin(angle / 2) and w = cos(angle / 2), so twice the
        // arctangent gives the angle with its sign. For -30 degrees, x is about -0.259 and w about
        // 0.966.
        return glm::degrees(2.0f * std::atan2(q.x, q.w));
    }
    // The widest swing of the left thigh over one stride at that speed.
    float WidestSwing(float speed) {
        anim.SetFloat("Speed", speed);
        float widest = 0.0f;
        // 60 frames are 1.2 seconds. At speed 2 that is 2.4 units of walking, more than the stride
        // length of 1.5.
        for (int step = 0; step < 60; ++step) {
            t.Frames(1, 0.02f);
            widest = std::max(widest, std::abs(Swing(*thigh[0])));
        }
        return widest;
    }
};

TEST(WalkCycle, AStandingWalkerKeepsItsRestPose) {
    Walker w;
    w.t.Frames(30, 0.02f);
    for (const platform::Object* bone : {w.thigh[0], w.thigh[1], w.shin[0], w.arm[1], &w.spine})
        EXPECT_NEAR(Walker::Swing(*bone), 0.0f, 1e-3f) << bone->name;
    EXPECT_EQ(w.cycle.CycleVelocity("LowerLeg.L"), glm::vec3(0.0f));
}

TEST(WalkCycle, LegsSwingInTurnEachArmAgainstItsLegAndARunSwingsFurther) {
    Walker w;
    const float walking = w.WidestSwing(2.0f);
    // "Speed" is still 2 from WidestSwing, so the cycle carries on, and these frames compare the
    // two sides at seven moments of it.
    for (int step = 0; step < 7; ++step) {
        w.t.Frames(1, 0.02f);
        EXPECT_NEAR(Walker::Swing(*w.thigh[0]), -Walker::Swing(*w.thigh[1]), 1e-2f);
        // A thigh swung forward (negative) goes with its arm swung back (positive).
        EXPECT_LE(Walker::Swing(*w.thigh[0]) * Walker::Swing(*w.arm[0]), 1e-3f);
    }
    EXPECT_GT(walking, 15.0f);
    // Twice the speed must widen the swing by more than half: a walk of 20 degrees would need a
    // run above 30.
    EXPECT_GT(w.WidestSwing(4.0f), walking * 1.5f);
    EXPECT_LE(w.WidestSwing(9.0f), 45.0f + 1e-3f) << "no wider than a full run";
}

TEST(WalkCycle, ABoneMovingInTheCycleHasAVelocityOnTopOfTheWalkersOwn) {
    Walker w;
    w.anim.SetFloat("Speed", 3.0f);
    // Gets the cycle under way, so that the shin is moving in the frame measured next.
    w.t.Frames(10, 0.02f);
    const glm::vec3 before = w.shin[0]->transform.Position();
    w.t.Frames(1, 0.02f);
    // The root stands still here, so the shin's change of world position over one frame comes from
    // the cycle alone. It moves because it hangs 0.45 below the swinging thigh.
    const glm::vec3 moved = (w.shin[0]->transform.Position() - before) / 0.02f;
    const glm::vec3 v = w.cycle.CycleVelocity("LowerLeg.L");
    EXPECT_GT(glm::length(v), 0.1f);
    EXPECT_NEAR(glm::length(v - moved), 0.0f, 1e-3f);
    EXPECT_EQ(w.cycle.CycleVelocity("Tail"), glm::vec3(0.0f)) << "a bone it does not know";

    // Carrying the whole walker along adds nothing to the bones' own motion.
    w.anim.SetFloat("Speed", 0.0f);
    // A frame at speed 0 comes before the shift, so that any movement of the bones on stopping is
    // over before the measured frame. If the shift counted, it would read as 5 / 0.02 = 250 units
    // per second.
    w.t.Frames(1, 0.02f);
    w.root.transform.localPosition += glm::vec3(5.0f, 0.0f, 0.0f);
    w.t.Frames(1, 0.02f);
    EXPECT_NEAR(glm::length(w.cycle.CycleVelocity("LowerLeg.L")), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace crossing
