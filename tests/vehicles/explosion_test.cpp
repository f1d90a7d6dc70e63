/*
 * Checks the blast left by an exploding vehicle and the sound that goes with it. The sphere grows
 * frame by frame, is a trigger at first and then turns solid, and its collision handler kills
 * pedestrians and enrages cars. Handler tests pass in made-up collisions, while one test lets a
 * growing blast meet a pedestrian and a car through the physics. These tests run frames of 1/60 s,
 * not physics steps, so the growth and timing figures count frames.
 */
#include <gtest/gtest.h>

#include "platform/physics/collision.h"
#include "vehicles/explosion.h"
#include "vehicles/explosion_sound.h"
#include "vehicles/vehicle_fixture.h"

namespace crossing {
namespace {

using testing::RoadScene;

// Names just the struck object, which is enough to call the blast's handler without a physical
// contact.
platform::Collision HitBy(const platform::Component& other) {
    platform::Collision hit;
    hit.other = other.GetObject().Ref();
    return hit;
}

// A blast sphere as a blow-up leaves it: a trigger sphere on a weightless body.
Explosion& MakeBlast(RoadScene& r, glm::vec3 position = {0.0f, 100.0f, 0.0f}, int maxScale = 10) {
    platform::Object& o = r.scene.CreateObject("Blast");
    o.transform.localPosition = position;
    o.AddComponent<platform::SphereCollider>(0.5f, true);
    o.AddComponent<platform::RigidBody>().useGravity = false;
    auto& blast = o.AddComponent<Explosion>();
    blast.maxScale = maxScale;
    return blast;
}

TEST(Explosion, GrowsOneUnitAFrameAtSixtyFramesAndStaysJustUnderMaxScale) {
    RoadScene r;
    Explosion& blast = MakeBlast(r);
    const platform::Transform& t = blast.GetObject().transform;
    for (int frame = 1; frame <= 9; ++frame) {
        r.t.Frames(1);
        EXPECT_NEAR(t.localScale.x, static_cast<float>(frame), 1e-3f) << "frame " << frame;
    }
    // The growth of 60 units/s would bring the tenth frame to 10. That step isn't taken, so the
    // scale stays at 9 however long the blast lasts.
    r.t.Frames(10);
    EXPECT_NEAR(t.localScale.x, 9.0f, 1e-3f);
    EXPECT_LT(t.localScale.x, 10.0f);
    EXPECT_EQ(t.localScale.y, t.localScale.x);
    EXPECT_EQ(t.localScale.z, t.localScale.x);
}

TEST(Explosion, IsATriggerForTheFirstTenthOfASecond) {
    RoadScene r;
    Explosion& blast = MakeBlast(r);
    const auto& sphere = *blast.GetObject().GetComponent<platform::SphereCollider>();
    // Five frames are 0.083 s and eight are 0.133 s. The checks stay clear of the sixth frame,
    // which falls on 0.1 s itself, where rounding would decide.
    r.t.Frames(5);
    EXPECT_TRUE(sphere.IsTrigger());
    r.t.Frames(3);
    EXPECT_FALSE(sphere.IsTrigger());
}

TEST(Explosion, KillsForTriplePointsWithItsOwnCombo) {
    RoadScene r;
    Explosion& blast = MakeBlast(r);
    EnemyMove1& first = r.MakePedestrian("Granny", 10);
    EnemyMove1& second = r.MakePedestrian("Runner", 10);
    EnemyMove1& third = r.MakePedestrian("Kid", 3);
    r.t.Frames(1);

    // Base points times 3 plus the earlier kills of this blast: 30 + 0, 30 + 1 and 9 + 2 make 72.
    blast.OnCollisionEnter(HitBy(first));
    EXPECT_EQ(blast.message, "explosion (explosion x3)");
    blast.OnCollisionEnter(HitBy(second));
    blast.OnCollisionEnter(HitBy(third));
    EXPECT_EQ(blast.message, "explosion (explosion x3) (combo +2)");
    EXPECT_EQ(blast.combo, 3);
    EXPECT_EQ(r.LogText(),
              "\n<color=red>Granny被车撞      explosion (explosion x3) [KP+30]</color>"
              "\n<color=red>Runner被车撞      explosion (explosion x3) (combo +1) [KP+31]</color>"
              "\n<color=red>Kid被车撞      explosion (explosion x3) (combo +2) [KP+11]</color>");
    EXPECT_EQ(r.game.KP, 72);
}

TEST(Explosion, EnragesAVehicleOnlyOnceWhateverStrikesIt) {
    RoadScene r;
    Explosion& blast = MakeBlast(r);
    Explosion& another = MakeBlast(r, {0.0f, 150.0f, 0.0f});
    Car1& car = r.MakeCar("Bus");
    r.t.Frames(1);
    blast.OnCollisionEnter(HitBy(car));
    blast.OnCollisionEnter(HitBy(car));
    // A second blast shows that the limit isn't kept per explosion: a car that is already raging
    // doesn't honk or log again.
    another.OnCollisionEnter(HitBy(car));
    EXPECT_TRUE(car.isRampage);
    EXPECT_EQ(car.audiosource[0]->PlayCount(), 1);
    EXPECT_EQ(r.LogText(), "\n<color=yellow>Bus got out of temper by getting involved an explosion!</color>");
    // Vehicles don't count towards the combo, so they can't raise the points of later victims.
    EXPECT_EQ(blast.combo, 0);
}

TEST(Explosion, StrikesWhatStandsInsideOnlyOnceItTurnsSolid) {
    RoadScene r;
    platform::Object& ped = r.scene.CreateObject("Granny");
    ped.tag = "Enemy";
    ped.layer = kPedestrianLayer;
    ped.transform.localPosition = {30.0f, 0.0f, 0.0f};
    ped.AddComponent<platform::RigidBody>().freezeRotation = true;
    ped.AddComponent<platform::CapsuleCollider>(0.3f, 1.8f).center = {0.0f, 0.9f, 0.0f};
    ped.AddComponent<EnemyMove1>().basePoint = 10;
    Car1& car = r.MakeCar("Bus", {30.0f, 0.0f, 3.0f}, 90.0f);
    r.t.Frames(1);
    // Midway between the pedestrian at z = 0 and the car at z = 3, so that the sphere reaches both
    // as it grows.
    MakeBlast(r, {30.0f, 0.5f, 1.5f});

    // At scale 5 the radius is 0.5 * 5 = 2.5, which already covers the pedestrian, but a trigger
    // makes no solid contact. The kill and the rage come once it has turned solid.
    r.t.Frames(5);
    EXPECT_EQ(r.Count("Granny"), 1);
    EXPECT_FALSE(car.isRampage);
    r.t.Frames(10);
    EXPECT_EQ(r.Count("Granny"), 0);
    EXPECT_TRUE(car.isRampage);
    EXPECT_NE(r.LogText().find("Granny被车撞      explosion (explosion x3) [KP+30]"), std::string::npos);
}

TEST(ExplosionSound, PlaysOnceAtTheEffectsVolumeTimesTheSoundSwitch) {
    for (int soundOn : {0, 1}) {
        RoadScene r;
        r.game.soundOn = soundOn;
        platform::Object& o = r.scene.CreateObject("Boom");
        auto& source = o.AddComponent<platform::AudioSource>(platform::AudioClip::Silent("bang", 2.0f));
        o.AddComponent<ExplosionSound>();
        r.t.Frames(3);
        // Still one after three frames: the sound starts once and isn't restarted each frame.
        // Switched off, it plays at volume 0.
        EXPECT_EQ(source.PlayCount(), 1);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(source.volume, 0.5f * static_cast<float>(soundOn));
    }
}

}  // namespace
}  // namespace crossing
