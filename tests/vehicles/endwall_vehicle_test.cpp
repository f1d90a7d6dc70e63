/*
 * Checks how a wall volume at the end of a road removes vehicles and when it scores the exit.
 * Three of the tests hand a collider straight to OnTriggerEnter while the car is parked out of
 * reach, so the outcome depends only on the prepared car, wall and game state. The last one drives
 * a car past two walls and lets the physics steps report the contacts. Each case builds its own
 * RoadScene, so points, log text and chime counts start afresh.
 */
#include <gtest/gtest.h>

#include "vehicles/endwall_vehicle.h"
#include "vehicles/vehicle_fixture.h"

namespace crossing {
namespace {

using testing::RoadScene;

const char* const kCleanPass = "\n<color=lime>Bus顺利通过[SP+                      30]</color>";

// A far wall's volume across the road at `x`, with its chime.
EndwallVehicle& MakeWall(RoadScene& r, float x) {
    platform::Object& o = r.scene.CreateObject("CarWall");
    o.layer = kVolumeLayer;
    o.transform.localPosition = {x, 0.0f, 0.0f};
    o.AddComponent<platform::BoxCollider>(glm::vec3(0.5f, 3.0f, 8.0f), true);
    o.AddComponent<platform::AudioSource>();
    auto& wall = o.AddComponent<EndwallVehicle>();
    wall.passed = platform::AudioClip::Silent("passed", 1.0f);
    return wall;
}

// A vehicle that only stands there: its own behaviour never starts.
Car1& ParkedCar(RoadScene& r, float yaw) {
    // Height 50 keeps the car's box clear of the wall, whose half height is 3, so only the test's
    // own call reports a contact. This matters most when the wall shares the car's x of 0.
    Car1& car = r.MakeCar("Bus", {0.0f, 50.0f, 0.0f}, yaw);
    car.enabled = false;
    car.basePoint = 30;
    return car;
}

struct ExitCase {
    const char* what;
    int combo;
    bool isRampage;
    GameState state;
    bool scores;
};

TEST(VehicleExit, OnlyACleanPassWhilePlayingScoresButEveryVehicleIsRemoved) {
    for (const ExitCase& c : {ExitCase{"clean", 0, false, GameState::PLAYING, true},
                              ExitCase{"killed someone", 1, false, GameState::PLAYING, false},
                              ExitCase{"rampaging", 0, true, GameState::PLAYING, false},
                              ExitCase{"after the game was lost", 0, false, GameState::GAMEOVER, false},
                              ExitCase{"level timed out", 0, false, GameState::TIMEOUT, false}}) {
        SCOPED_TRACE(c.what);
        RoadScene r;
        EndwallVehicle& wall = MakeWall(r, 58.0f);
        Car1& car = ParkedCar(r, 90.0f);
        r.t.Frames(1);
        car.combo = c.combo;
        car.isRampage = c.isRampage;
        r.game.state = c.state;

        wall.OnTriggerEnter(*car.GetObject().GetComponent<platform::BoxCollider>());
        r.t.Frames(1);
        EXPECT_EQ(r.Count("Bus"), 0);
        EXPECT_EQ(r.LogText(), c.scores ? kCleanPass : "");
        EXPECT_EQ(r.game.SP, c.scores ? 30 : 0);
        EXPECT_EQ(r.game.NK, c.scores ? 1 : 0);
        EXPECT_EQ(wall.audiosource->PlayCount(), c.scores ? 1 : 0);
        if (c.scores) {
            EXPECT_EQ(wall.audiosource->clip, wall.passed);
            // 0.25 is the fixture's volume2DSE; volume3DSE is 0.5, so using the wrong setting
            // would show here.
            EXPECT_EQ(wall.audiosource->volume, 0.25f);
        }
    }
}

struct DirectionCase {
    float wallX;
    float yaw;
    bool removed;
};

TEST(VehicleExit, AWallIgnoresVehiclesHeadingAwayFromIt) {
    // The car stands at x 0, so the sign of wallX tells on which side the wall lies. Yaw 90 faces
    // +x, away from a wall at -58, and the car stays. A wall at 0 lies on neither side and removes
    // the car for both headings.
    for (const DirectionCase& c :
         {DirectionCase{-58.0f, 90.0f, false}, DirectionCase{-58.0f, -90.0f, true}, DirectionCase{58.0f, -90.0f, false},
          DirectionCase{58.0f, 90.0f, true}, DirectionCase{0.0f, 90.0f, true}, DirectionCase{0.0f, -90.0f, true}}) {
        SCOPED_TRACE("wall at " + std::to_string(c.wallX) + ", yaw " + std::to_string(c.yaw));
        RoadScene r;
        EndwallVehicle& wall = MakeWall(r, c.wallX);
        Car1& car = ParkedCar(r, c.yaw);
        r.t.Frames(1);
        wall.OnTriggerEnter(*car.GetObject().GetComponent<platform::BoxCollider>());
        r.t.Frames(1);
        EXPECT_EQ(r.Count("Bus"), c.removed ? 0 : 1);
        EXPECT_EQ(r.game.SP, c.removed ? 30 : 0);
    }
}

TEST(VehicleExit, PedestriansAndVehiclePartsAreIgnored) {
    RoadScene r;
    EndwallVehicle& wall = MakeWall(r, 58.0f);
    auto& feet = r.MakeVolume("Feet", "Enemy");
    Car1& car = ParkedCar(r, 90.0f);
    // The sensor sits on a child object, so its collider does not belong to the object tagged Car.
    // Passing it in must leave the parent car in place.
    auto& sensor =
        r.scene.CreateObject("Sensor", &car.GetObject()).AddComponent<platform::BoxCollider>(glm::vec3(1.0f), true);
    r.t.Frames(1);
    wall.OnTriggerEnter(feet);
    wall.OnTriggerEnter(sensor);
    r.t.Frames(1);
    EXPECT_EQ(r.Count("Feet"), 1);
    EXPECT_EQ(r.Count("Bus"), 1);
    EXPECT_EQ(r.LogText(), "");
}

TEST(VehicleExit, ACarLeavesTheNearWallAndPassesCleanlyAtTheFarOne) {
    RoadScene r;
    MakeWall(r, 8.0f);
    MakeWall(r, -8.0f);
    // Spawned inside the near wall's volume, heading away from it.
    r.MakeCar("Bus", {-8.5f, 0.0f, 0.0f}, 90.0f).speed = 12.0f;
    // At yaw 90 the car's box covers x from -10.5 to -6.5 and so overlaps the near wall, -8.5 to
    // -7.5, from the start. Still being there after ten steps shows that this contact did not
    // remove it.
    r.Steps(10);
    ASSERT_EQ(r.Count("Bus"), 1);
    r.Steps(80);
    EXPECT_EQ(r.Count("Bus"), 0);
    EXPECT_EQ(r.LogText(), kCleanPass);
    EXPECT_EQ(r.game.SP, 30);
    EXPECT_EQ(r.game.NK, 1);
}

}  // namespace
}  // namespace crossing
