/*
 * Checks what a Car1 does to pedestrians and what makes it rage or blow up. Most collisions are
 * built by HitBy and passed straight to OnCollisionEnter, while overheating and the long timers
 * are reached by calling DestructCount or by running many steps of 0.02 s. Results are read from
 * the car's fields, the shared record in r.game, the log text and the objects left in the scene. A
 * destroyed object leaves only at the end of a step, so tests run one more step before they count
 * it as gone.
 */
#include <gtest/gtest.h>

#include "platform/fx/fragments.h"
#include "platform/physics/collision.h"
#include "vehicles/vehicle_fixture.h"

namespace crossing {
namespace {

using testing::RoadScene;

// An angle in (-180, 180].
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Only the other object is filled in; the rest of the collision keeps its defaults.
platform::Collision HitBy(const platform::Component& other) {
    platform::Collision hit;
    hit.other = other.GetObject().Ref();
    return hit;
}

TEST(CarRunOver, KillsOnlyAboveThreeUnitsPerSecond) {
    // The pair brackets the limit: exactly 3 must spare the pedestrian, and just above it must
    // kill.
    for (float speed : {3.0f, 3.01f}) {
        SCOPED_TRACE(speed);
        RoadScene r;
        Car1& car = r.MakeCar("Bus");
        EnemyMove1& walker = r.MakePedestrian("Granny");
        r.Steps(1);
        // Set after the first step, which would otherwise have added its own acceleration and
        // blurred the limit.
        car.speed = speed;
        car.OnCollisionEnter(HitBy(walker));
        r.Steps(1);
        const bool kills = speed > 3.0f;
        EXPECT_EQ(r.Count("Granny"), kills ? 0 : 1);
        EXPECT_EQ(car.combo, kills ? 1 : 0);
        EXPECT_EQ(car.audiosource[1]->PlayCount(), kills ? 1 : 0);
        EXPECT_EQ(r.game.KC, kills ? 1 : 0);
    }
}

TEST(CarRunOver, CauseTextsMultiplierAndComboFollowTheVictims) {
    RoadScene r;
    Car1& car = r.MakeCar("Bus");
    EnemyMove1& walking = r.MakePedestrian("Granny", 10);
    EnemyMove1& running = r.MakePedestrian("Runner", 10);
    EnemyMove1& third = r.MakePedestrian("Kid", 10);
    r.Steps(1);
    car.speed = 8.0f;
    // This flag is what marks the victim as running and doubles its points.
    running.isAction = true;

    // The combo shown is the number of earlier victims, so the first text has none, the second
    // says +1 and the third +2.
    car.OnCollisionEnter(HitBy(walking));
    EXPECT_EQ(car.message, "Bus");
    EXPECT_EQ(car.multiply, 1);
    car.OnCollisionEnter(HitBy(running));
    EXPECT_EQ(car.message, "Bus(运行x2)    (combo +1)");
    EXPECT_EQ(car.multiply, 2);
    car.OnCollisionEnter(HitBy(third));
    EXPECT_EQ(car.message, "Bus (combo +2)");
    EXPECT_EQ(car.combo, 3);

    // Points are base times multiplier plus earlier victims: 10*1+0 = 10, 10*2+1 = 21 and 10*1+2 =
    // 12, which add up to the 43 below.
    EXPECT_EQ(r.LogText(),
              "\n<color=red>Granny被车撞      Bus [KP+10]</color>"
              "\n<color=red>Runner被车撞      Bus(运行x2)    (combo +1) [KP+21]</color>"
              "\n<color=red>Kid被车撞      Bus (combo +2) [KP+12]</color>");
    EXPECT_EQ(r.game.KP, 43);
    EXPECT_EQ(car.audiosource[1]->volume, 0.5f);
}

TEST(CarRunOver, ADrivingCarRunsOverAPedestrianInItsWay) {
    RoadScene r;
    platform::Object& ped = r.scene.CreateObject("Granny");
    ped.tag = "Enemy";
    ped.layer = kPedestrianLayer;
    ped.transform.localPosition = {7.0f, 0.0f, 0.0f};
    // With a rigid body and a capsule, physics finds this contact and calls the car itself; no
    // collision is made by hand.
    ped.AddComponent<platform::RigidBody>().freezeRotation = true;
    ped.AddComponent<platform::CapsuleCollider>(0.3f, 1.8f).center = {0.0f, 0.9f, 0.0f};
    ped.AddComponent<EnemyMove1>().basePoint = 10;
    Car1& car = r.MakeCar("Bus");
    car.speed = 10.0f;
    // One second at 10 units/s or a little more covers the 7 units to the pedestrian.
    r.Steps(50);
    EXPECT_EQ(r.Count("Granny"), 0);
    // The whole drive through the pedestrian counts as a single victim.
    EXPECT_EQ(car.combo, 1);
    EXPECT_EQ(r.LogText(), "\n<color=red>Granny被车撞      Bus [KP+10]</color>");
}

TEST(CarRunOver, ThrowsTheBodyOnFasterThanItDrivesOutToTheSideItWasHitOnAndUp) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        RoadScene r;
        r.game.ragDollOn = true;
        // A minimal limp body: the root carries the tag the test searches for, and its one child
        // carries the rigid body whose velocity is read.
        r.scene.RegisterTemplate("Limp", [](platform::Object& root) {
            root.tag = "Dead";
            platform::Object& part = root.GetScene().CreateObject("Hips", &root);
            part.AddComponent<platform::RigidBody>();
            part.AddComponent<platform::SphereCollider>(0.2f);
        });
        Car1& car = r.MakeCar("Bus");
        EnemyMove1& walker = r.MakePedestrian("Granny");
        walker.deadBodyPC = "Limp";
        // Two units ahead and one to the side, so the sideways part of the throw has a clear
        // direction.
        walker.GetObject().transform.localPosition = {2.0f, 0.0f, side};
        r.Steps(1);
        car.speed = 10.0f;
        car.OnCollisionEnter(HitBy(walker));
        const auto bodies = r.scene.FindAllWithTag("Dead");
        ASSERT_EQ(bodies.size(), 1u);
        const glm::vec3 v = bodies[0]->transform.Children()[0]->GetComponent<platform::RigidBody>()->Velocity();
        EXPECT_GT(v.x, 10.0f) << "ahead of the car, which faces +x";
        // Multiplying by the side folds both cases into one check: at side -1 a velocity of -4
        // becomes 4.
        EXPECT_GT(v.z * side, 3.0f) << "out of its way";
        EXPECT_GT(v.y, 0.0f);
    }
}

TEST(CarRunOver, OnlyPedestriansAreRunOver) {
    RoadScene r;
    Car1& car = r.MakeCar("Bus");
    // Twenty units off to the side, so the only contact is the one reported by hand.
    Car1& other = r.MakeCar("Van", {0.0f, 0.0f, 20.0f});
    r.Steps(1);
    // Well above the killing speed, so slowness cannot be why nothing happens.
    car.speed = 10.0f;
    car.OnCollisionEnter(HitBy(other));
    EXPECT_EQ(car.combo, 0);
    EXPECT_EQ(car.audiosource[1]->PlayCount(), 0);
}

TEST(CarOverheating, BlowsUpOnlyOncePastFiveSecondsInAll) {
    RoadScene r;
    Car1& car = r.MakeCar("Bus");
    r.Steps(1);
    // Two airborne spells of 3 s: 3 + 2 is not yet past 5.
    car.DestructCount(3.0f);
    car.DestructCount(2.0f);
    // The car stands on the ground in this step, so the total stays at 5 and the next 0.02 is what
    // tips it over.
    r.Steps(1);
    ASSERT_EQ(r.Count("Bus"), 1);
    EXPECT_EQ(r.Count("Boom(Clone)"), 0);
    car.DestructCount(0.02f);
    r.Steps(1);
    EXPECT_EQ(r.Count("Bus"), 0);
    // One of each shows that the car blew up a single time. Copies made from templates carry
    // "(Clone)" in their names; the burst does not.
    EXPECT_EQ(r.Count("Boom(Clone)"), 1);
    EXPECT_EQ(r.Count("BlastSphere(Clone)"), 1);
    EXPECT_EQ(r.Count("Fragments"), 1);
}

TEST(CarOverheating, AirborneForMoreThanFiveSecondsScoresAndLevelsTheWreck) {
    RoadScene r;
    Car1& car = r.MakeCar("Bus", {4.0f, 0.0f, -2.0f});
    car.basePoint = 30;
    r.Steps(1);
    car.mask = 0;
    // Exactly 5 s without ground: still there.
    r.Steps(250);
    ASSERT_EQ(r.Count("Bus"), 1);
    EXPECT_NEAR(car.destructCount, 5.0f, 1e-4f);
    // Rolled onto its side just before the last step.
    platform::Transform& t = car.GetObject().transform;
    // Yaw 90 with a roll of 60, so the checks below can tell a levelled wreck, which keeps its
    // yaw, from one whose rotation was simply reset.
    t.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)) *
                  glm::angleAxis(glm::radians(60.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    // Position and yaw are noted before the blast, because the explosion itself moves and levels
    // the car.
    const glm::vec3 where = t.Position();
    const float yaw = platform::EulerDegrees(t.Rotation()).y;
    // Called directly instead of through a whole step, so nothing else can move the rolled car
    // before it passes 5 s.
    car.FixedUpdate(0.02f);

    EXPECT_EQ(r.LogText(), "\n<color=orange>Bus overheated and exploded [KP+30]</color>");
    EXPECT_EQ(r.game.KP, 30);
    // An overheated car counts in DE and adds its base points, but is no entry in KC.
    EXPECT_EQ(r.game.DE, 1);
    EXPECT_EQ(r.game.KC, 0);
    platform::Object* boom = r.scene.Find("Boom(Clone)");
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR(glm::length(boom->transform.Position() - where), 0.0f, 1e-4f);
    // The explosion stands upright in the world and takes only its place from the car.
    EXPECT_EQ(boom->transform.Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(r.scene.Find("BlastSphere(Clone)"), nullptr);
    // The burst starts from the levelled wreck: no roll, one unit down.
    platform::Object* burst = r.scene.Find("Fragments");
    ASSERT_NE(burst, nullptr);
    const glm::vec3 angles = platform::EulerDegrees(burst->transform.Rotation());
    // Signed turns an angle such as 359.99 into -0.01, so a tiny negative roll still counts as
    // near zero.
    EXPECT_NEAR(Signed(angles.z), 0.0f, 1e-2f);
    EXPECT_NEAR(Signed(angles.y - yaw), 0.0f, 1e-2f);
    EXPECT_NEAR(burst->transform.Position().y, where.y - 1.0f, 1e-4f);
    r.Steps(1);
    EXPECT_EQ(r.Count("Bus"), 0);
}

TEST(CarOverheating, OutsidePlayingItStillBlowsUpButNothingCounts) {
    RoadScene r;
    Car1& car = r.MakeCar("Bus");
    r.Steps(1);
    // Changed just before the blast: the explosion still appears, but the log line and the points
    // depend on PLAYING.
    r.game.state = GameState::GAMEOVER;
    car.DestructCount(5.5f);
    r.Steps(1);
    EXPECT_EQ(r.Count("Bus"), 0);
    EXPECT_EQ(r.Count("Boom(Clone)"), 1);
    EXPECT_EQ(r.Count("BlastSphere(Clone)"), 1);
    EXPECT_EQ(r.LogText(), "");
    EXPECT_EQ(r.game.KP, 0);
    EXPECT_EQ(r.game.DE, 0);
}

TEST(CarOverheating, MissingTemplatesAreReportedAndTheCarStillGoes) {
    RoadScene r;
    Car1& car = r.MakeCar("Bus");
    // Only this one template is unknown, so the blast sphere must still appear and the car must
    // still be removed.
    car.explosion = "Nothing";
    r.Steps(1);
    car.DestructCount(6.0f);
    r.Steps(1);
    EXPECT_EQ(r.Count("Bus"), 0);
    EXPECT_EQ(r.Count("BlastSphere(Clone)"), 1);
    EXPECT_TRUE(r.scene.log.Contains(
        "\"Bus\" asked for the template \"Nothing\", which this scene does not have; nothing appears in its place."));
}

TEST(CarRampage, ExplosionEnragesWithAYellowLineInAnyState) {
    // Unlike the rage after a long wait, this one logs its line whatever the state of the game.
    for (GameState state : {GameState::PLAYING, GameState::TITLE, GameState::GAMEOVER}) {
        RoadScene r;
        // With sound off the honk is still started, only at volume 0, so the play count rises all
        // the same.
        r.game.soundOn = 0;
        Car1& car = r.MakeCar("Bus");
        r.Steps(1);
        r.game.state = state;
        // Set by hand to show that the rage releases a car that was waiting.
        car.isBreaking = true;
        car.RampagedByExplosion();
        EXPECT_TRUE(car.isRampage);
        EXPECT_FALSE(car.isBreaking);
        EXPECT_EQ(car.audiosource[0]->PlayCount(), 1);
        EXPECT_EQ(car.audiosource[0]->clip, car.honk);
        EXPECT_EQ(car.audiosource[0]->volume, 0.0f);
        EXPECT_EQ(r.LogText(), "\n<color=yellow>Bus got out of temper by getting involved an explosion!</color>");
    }
}

TEST(CarRampage, AfterSeventySecondsItRampagesAndLogsOnlyWhilePlaying) {
    for (GameState state : {GameState::PLAYING, GameState::GAMEOVER}) {
        RoadScene r;
        Car1& car = r.MakeCar("Bus");
        r.Steps(1);
        r.game.state = state;
        // With the first step this makes 3491 steps, or 69.82 s, and the next 20 reach 70.22 s.
        // The margin on both sides absorbs the rounding of so many additions.
        r.Steps(3490);
        EXPECT_FALSE(car.isRampage);
        r.Steps(20);
        EXPECT_TRUE(car.isRampage);
        // The honk sounds in both states; only the log line needs PLAYING.
        EXPECT_EQ(car.audiosource[0]->PlayCount(), 1);
        EXPECT_EQ(r.LogText(), state == GameState::PLAYING
                                   ? "\n<color=yellow>Bus flew into a fury by being waited for a long time!</color>"
                                   : "");
    }
}

TEST(CarRampage, AnAlreadyRampagingCarHonksAndFumesAgainAtSeventySeconds) {
    RoadScene r;
    Car1& car = r.MakeCar("Bus");
    r.Steps(1);
    // The first honk comes from here, so a second one after 70 s shows that an earlier rampage
    // does not cancel the timer.
    car.RampagedByExplosion();
    r.Steps(3510);
    EXPECT_EQ(car.audiosource[0]->PlayCount(), 2);
    EXPECT_NE(r.LogText().find("flew into a fury"), std::string::npos);
}

TEST(CarSelfDestroy, BlowsUpSilentlyAfterNinetySeconds) {
    RoadScene r;
    Car1& car = r.MakeCar("Bus", {-50.0f, 0.0f, 0.0f});
    // A slow car that starts well back does not get far in 90 s.
    car.maxspeed = 1.0f;
    // 4490 steps are 89.8 s, and the 20 below bring it to 90.2 s, past the limit.
    r.Steps(4490);
    ASSERT_EQ(r.Count("Bus"), 1);
    // Noted just before the end, so the comparison covers only what the explosion itself might
    // add.
    const int killPoints = r.game.KP;
    r.Steps(20);
    EXPECT_EQ(r.Count("Bus"), 0);
    EXPECT_EQ(r.Count("Boom(Clone)"), 1);
    EXPECT_EQ(r.Count("BlastSphere(Clone)"), 1);
    EXPECT_EQ(r.Count("Fragments"), 1);
    // Looks for the one word instead of an empty log, because the rage at 70 s has already written
    // its own line.
    EXPECT_EQ(r.LogText().find("overheated"), std::string::npos);
    EXPECT_EQ(r.game.KP, killPoints);
    EXPECT_EQ(r.game.DE, 0);
}

}  // namespace
}  // namespace crossing
