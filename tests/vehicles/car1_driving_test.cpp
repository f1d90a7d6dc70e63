/*
 * Checks how a Car1 gains, holds and loses speed on a RoadScene, and which wheels it turns. The
 * scene advances in fixed steps of 0.02 s, so the expected speeds are step counts times a change
 * per step. Some tests lay a volume on the road and let the step find the contact; others call the
 * trigger handlers directly to control when a contact starts and ends.
 */
#include <gtest/gtest.h>

#include "vehicles/vehicle_fixture.h"

namespace crossing {
namespace {

using testing::RoadScene;

TEST(CarDriving, AcceleratesByPointTwoPerStepAndKeepsTheOvershoot) {
    RoadScene r;
    Car1& car = r.MakeCar("Bus");
    r.Steps(1);
    EXPECT_NEAR(car.speed, 0.2f, 1e-6f);
    EXPECT_TRUE(car.checkSphere);
    r.Steps(59);
    // 60 steps of 0.2 make 12.
    EXPECT_NEAR(car.speed, 12.0f, 1e-4f);
    // 1.2 s of float steps leave it a hair under 12, so one more step crosses maxspeed.
    r.Steps(1);
    EXPECT_NEAR(car.speed, 12.2f, 1e-4f);
    // Now past maxspeed, the car gains nothing more, yet it is not pulled back to 12 either.
    r.Steps(20);
    EXPECT_NEAR(car.speed, 12.2f, 1e-4f);
    EXPECT_GT(car.GetObject().transform.Position().x, 5.0f);
}

TEST(CarDriving, SpeedAtOrAboveMaxspeedIsNeitherRaisedNorCut) {
    // The limit itself and a value above it; the comparison is exact because the speed must stay
    // untouched.
    for (float start : {12.0f, 15.0f}) {
        RoadScene r;
        Car1& car = r.MakeCar("Bus");
        car.speed = start;
        r.Steps(10);
        EXPECT_EQ(car.speed, start);
    }
}

TEST(CarDriving, RedStopLineBrakesFifteenPerSecondToExactlyZero) {
    RoadScene r;
    // Stopping from 15 at 15 per second takes 1 s and about 7.5 units, so a volume 30 long holds
    // the car for the whole stop.
    r.MakeVolume("StopLine", "SignalForCar", {0.0f, 0.0f, 0.0f}, {30.0f, 2.0f, 3.0f});
    Car1& car = r.MakeCar("Bus");
    car.speed = 15.0f;
    // This step only raises the flag. The speed starts to fall in the next one, so 49 further
    // steps take off 49 * 0.3 = 14.7 and leave 0.3.
    r.Steps(1);
    EXPECT_TRUE(car.isBreaking);
    EXPECT_EQ(car.mode, 0);
    EXPECT_EQ(car.state, 0);
    r.Steps(49);
    EXPECT_NEAR(car.speed, 0.3f, 1e-4f);
    r.Steps(1);
    // Exact, because the last cut must end on zero and not on a small rounding remainder of either
    // sign.
    EXPECT_EQ(car.speed, 0.0f);
    r.Steps(20);
    EXPECT_EQ(car.speed, 0.0f);
}

TEST(CarDriving, HeldAtRedSetsOffInTheStepAfterGo) {
    RoadScene r;
    r.MakeVolume("StopLine", "SignalForCar", {0.0f, 0.0f, 0.0f}, {30.0f, 2.0f, 3.0f});
    Car1& car = r.MakeCar("Bus");
    r.Steps(10);
    ASSERT_TRUE(car.isBreaking);
    ASSERT_EQ(car.speed, 0.0f);

    r.signal->ForceVehicleSignalOn();
    r.Steps(1);
    // The contact clears the flag too late for this step's driving, so the car stands still for
    // one step more and gains its first 0.2 in the next.
    EXPECT_EQ(car.speed, 0.0f);
    EXPECT_FALSE(car.isBreaking);
    EXPECT_EQ(car.mode, 1);
    r.Steps(1);
    EXPECT_NEAR(car.speed, 0.2f, 1e-6f);
}

TEST(CarDriving, LeavingTheStopLineClearsBrakingEvenAtRed) {
    RoadScene r;
    auto& line = r.MakeVolume("StopLine", "SignalForCar");
    Car1& car = r.MakeCar("Bus");
    r.Steps(1);
    car.OnTriggerStay(line);
    ASSERT_TRUE(car.isBreaking);
    // The signal has not changed since the car was stopped; leaving the volume is enough to
    // release it.
    car.OnTriggerExit(line);
    EXPECT_FALSE(car.isBreaking);
}

TEST(CarDriving, RampagingCarIgnoresRedAndBodies) {
    RoadScene r;
    r.MakeVolume("StopLine", "SignalForCar", {0.0f, 0.0f, 0.0f}, {30.0f, 2.0f, 3.0f});
    auto& body = r.MakeVolume("Crash", "Body");
    Car1& car = r.MakeCar("Bus");
    // At maxspeed the car does not accelerate, so any braking would show as a drop below 12.
    car.speed = 12.0f;
    // One step at the red line comes before the rampage, so the car has already met the signal
    // when its temper changes.
    r.Steps(1);
    car.isRampage = true;
    r.Steps(5);
    EXPECT_FALSE(car.isBreaking);
    car.OnTriggerStay(body);
    EXPECT_FALSE(car.isBreaking);
    EXPECT_FALSE(car.triggered);
    r.Steps(5);
    EXPECT_EQ(car.speed, 12.0f);
}

TEST(CarDriving, WaitsBehindABodyAndDrivesOnWhenTheContactEnds) {
    RoadScene r;
    auto& body = r.MakeVolume("Crash", "Body");
    Car1& car = r.MakeCar("Bus");
    car.speed = 3.0f;
    r.Steps(1);
    car.OnTriggerStay(body);
    EXPECT_TRUE(car.isBreaking);
    EXPECT_TRUE(car.triggered);
    EXPECT_EQ(car.triggeredObject, body.GetObject().Ref());
    car.OnTriggerExit(body);
    EXPECT_FALSE(car.isBreaking);
    EXPECT_FALSE(car.triggered);

    // The contact has already ended, so losing the body now must not enrage the car; the next test
    // removes it while the car still waits.
    r.scene.Destroy(body.GetObject());
    r.Steps(2);
    EXPECT_FALSE(car.isRampage);
    EXPECT_GT(car.speed, 3.0f);
}

TEST(CarDriving, BodyRemovedDuringTheWaitStartsARampageSilently) {
    RoadScene r;
    auto& body = r.MakeVolume("Crash", "Body");
    Car1& car = r.MakeCar("Bus");
    r.Steps(1);
    car.OnTriggerStay(body);
    r.scene.Destroy(body.GetObject());
    // Removed at the end of the next step; the step after finds it gone.
    r.Steps(1);
    EXPECT_FALSE(car.isRampage);
    r.Steps(1);
    EXPECT_TRUE(car.isRampage);
    EXPECT_FALSE(car.isBreaking);
    // Source 0 is the one that honks, and here it must stay quiet.
    EXPECT_EQ(car.audiosource[0]->PlayCount(), 0);
    EXPECT_EQ(r.LogText(), "");
}

TEST(CarDriving, CoastsWithoutGroundAndKeepsItsOverheatingTimeAfterLanding) {
    RoadScene r;
    Car1& car = r.MakeCar("Bus");
    car.maxspeed = 10.0f;
    car.speed = 10.0f;
    r.Steps(1);
    // Nothing on the debris layer under it: as good as thrown into the air.
    car.mask = platform::LayerBit(kDebrisLayer);
    // 50 steps are 1 s: coasting takes 0.04 off per step, 10 down to 8, while destructCount gains
    // 0.02 per step and reaches 1.
    r.Steps(50);
    EXPECT_FALSE(car.checkSphere);
    EXPECT_NEAR(car.speed, 8.0f, 1e-3f);
    EXPECT_NEAR(car.destructCount, 1.0f, 1e-4f);

    car.mask = platform::LayerBit(kGroundLayer);
    // Ten steps of 0.2 win back exactly the 2 units lost. The overheating time is neither reset
    // nor run further on the ground.
    r.Steps(10);
    EXPECT_NEAR(car.speed, 10.0f, 1e-3f);
    EXPECT_NEAR(car.destructCount, 1.0f, 1e-4f);
}

TEST(CarDriving, CoastingStopsAtZero) {
    RoadScene r;
    Car1& car = r.MakeCar("Bus");
    car.speed = 0.1f;
    r.Steps(1);
    // An empty mask matches no layer, so the car counts as airborne. It reached 0.3 in the first
    // step and loses 0.04 per step, so the eighth of these ten would take it below zero.
    car.mask = 0;
    r.Steps(10);
    EXPECT_EQ(car.speed, 0.0f);
}

// The number collected is the smaller of the template's wheels and the table's slots. The slots
// depend on the exact name: "Trailer" has 14, while "Trailers" gets 4 like "Bus".
struct WheelCase {
    const char* name;
    int wheelsInTemplate;
    int slots;
    int collected;
};

TEST(CarDriving, CollectsWheelsParentFirstUpToItsTable) {
    for (const WheelCase& c :
         {WheelCase{"Bus", 4, 4, 4}, WheelCase{"Bus", 6, 4, 4}, WheelCase{"Trailer", 16, 14, 14},
          WheelCase{"Trailer", 4, 14, 4}, WheelCase{"Trailers", 14, 4, 4}, WheelCase{"Bus", 0, 4, 0}}) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.wheelsInTemplate) + " wheels");
        RoadScene r;
        Car1& car = r.MakeCar(c.name, {0.0f, 0.0f, 0.0f}, 90.0f, c.wheelsInTemplate);
        car.speed = 12.0f;
        r.Steps(1);
        ASSERT_EQ(static_cast<int>(car.wheels.size()), c.slots);
        EXPECT_EQ(car.i, c.collected);
        // When the table is too small, the wheels created first are kept and the later ones stay
        // out.
        for (int w = 0; w < c.collected; ++w) {
            ASSERT_TRUE(car.wheels[w].Exists());
            EXPECT_EQ(car.wheels[w]->name, "Wheel" + std::to_string(w));
        }
        // 12 units/s turn each wheel 12 * 100 * 0.02 = 24 degrees about its own x in one step.
        for (int w = 0; w < c.wheelsInTemplate; ++w) {
            const platform::Object* wheel = r.scene.Find("Wheel" + std::to_string(w));
            const float turned = glm::degrees(glm::angle(wheel->transform.localRotation));
            EXPECT_NEAR(turned, w < c.collected ? 24.0f : 0.0f, 1e-2f) << wheel->name;
            // A wheel that was left out has no rotation and therefore no meaningful axis. For the
            // others the sign is dropped, since a turn about -x is the same turn read the other
            // way round.
            if (w < c.collected) {
                EXPECT_NEAR(glm::abs(glm::axis(wheel->transform.localRotation).x), 1.0f, 1e-4f);
            }
        }
        // The warning must appear exactly when wheels are left over: 6 wheels for 4 slots log it,
        // 4 for 4 do not.
        EXPECT_EQ(r.scene.log.Contains("Car1: " + std::string(c.name) + " has " + std::to_string(c.wheelsInTemplate) +
                                       " wheels; only " + std::to_string(c.slots) + " turn"),
                  c.wheelsInTemplate > c.slots);
    }
}

}  // namespace
}  // namespace crossing
