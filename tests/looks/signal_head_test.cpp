/*
 * Checks which lamps a signal head shows for a step of the light cycle, and how a head is
 * recognised as one for pedestrians, vehicles or both. The lamp functions depend on the step and
 * the inverted flag alone and need no scene. HeadKindOf reads an object's name and rotation, so
 * its test builds small objects to pass in.
 */
#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "looks/signal_head.h"
#include "platform/runtime/scene.h"

namespace crossing {
namespace {

using namespace platform;

TEST(SignalLamps, FollowTheCycleAndTurnOverWhenInverted) {
    // Steps 0-1 pedestrians go (1 blinking), step 3 vehicles go, step 4 amber.
    struct Step {
        int state;
        bool pedestriansGreen;
        bool blinking;
        VehicleLamp vehicles;
    };
    // Pedestrians and vehicles are never green in the same row, and at steps 2 and 5 both are red.
    const Step steps[] = {
        {0, true, false, VehicleLamp::Red},    {1, true, true, VehicleLamp::Red},
        {2, false, false, VehicleLamp::Red},   {3, false, false, VehicleLamp::Green},
        {4, false, false, VehicleLamp::Amber}, {5, false, false, VehicleLamp::Red},
    };
    for (const Step& s : steps) {
        const PedestrianLamps normal = PedestrianLampsFor(s.state, false);
        EXPECT_EQ(normal.green, s.pedestriansGreen) << s.state;
        EXPECT_EQ(normal.blinking, s.blinking) << s.state;
        EXPECT_EQ(VehicleLampFor(s.state, false), s.vehicles) << s.state;

        // The player's switch shows the other side, at once and without blinking or amber.
        const PedestrianLamps inverted = PedestrianLampsFor(s.state, true);
        EXPECT_EQ(inverted.green, !s.pedestriansGreen) << s.state;
        EXPECT_FALSE(inverted.blinking) << s.state;
        // Green turns to red and both red and amber turn to green: step 3 becomes red, while step
        // 4 goes from amber straight to green.
        EXPECT_EQ(VehicleLampFor(s.state, true),
                  s.vehicles == VehicleLamp::Green ? VehicleLamp::Red : VehicleLamp::Green)
            << s.state;
    }
}

TEST(SignalLamps, AStepOutsideTheCycleShowsRedEverywhere) {
    // -1 and 6 are the nearest values outside steps 0 to 5. Inverting must not turn their red into
    // green.
    for (int state : {-1, 6, 99}) {
        EXPECT_FALSE(PedestrianLampsFor(state, false).green);
        EXPECT_FALSE(PedestrianLampsFor(state, true).green);
        EXPECT_EQ(VehicleLampFor(state, false), VehicleLamp::Red);
        EXPECT_EQ(VehicleLampFor(state, true), VehicleLamp::Red);
    }
}

TEST(SignalHeadKind, ComesFromTheNameElseFromWhereTheHeadFaces) {
    Scene scene(1, false);
    auto head = [&](const char* name, float yaw) -> Object& {
        Object& o = scene.CreateObject(name);
        // The yaw turns the head about the vertical axis, in degrees.
        o.transform.localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        return o;
    };
    // The name wins over the direction: a head named Lamp at the same 90 degrees counts as a
    // vehicle head below.
    EXPECT_EQ(HeadKindOf(head("PedestrianSignal1", 90.0f)), SignalHeadKind::Pedestrian);
    EXPECT_EQ(HeadKindOf(head("VehicleSignal1", 0.0f)), SignalHeadKind::Vehicle);
    EXPECT_EQ(HeadKindOf(head("CarLight", 0.0f)), SignalHeadKind::Vehicle);
    EXPECT_EQ(HeadKindOf(head("Lamp", 90.0f)), SignalHeadKind::Vehicle);
    EXPECT_EQ(HeadKindOf(head("Lamp", 180.0f)), SignalHeadKind::Pedestrian);
    // Halfway between the two directions neither side can be chosen, so the head serves both.
    EXPECT_EQ(HeadKindOf(head("Lamp", 45.0f)), SignalHeadKind::Both);
}

}  // namespace
}  // namespace crossing

#endif
