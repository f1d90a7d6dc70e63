/*
 * Steps small scenes through the physics world and checks where bodies end up, which contact
 * reports their objects receive and what the spatial queries find. A test builds its objects,
 * steps so that colliders and bodies join the world, and then reads transforms, velocities or the
 * recorded journal. Cases that must not share a world build a scene of their own. Expected values
 * come from plain mechanics, with tolerances for contact solving and for motion advanced in steps
 * of a fiftieth of a second.
 */
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/physics/blast_shove.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/scene.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

using PhysicsWorldTest = PhysicsFixture;

// After 25 steps, half a second, the box has dropped about 1.2 units and is still in the air. The
// whole 2.5 units down to its resting height take about 0.7 s, so the remaining steps leave ample
// time to settle with its centre one half extent above the plane.
TEST_F(PhysicsWorldTest, BodyFallingOntoTheGroundPlaneComesToRestOnIt) {
    Ground();
    Object& box = Box("Box", {0.0f, 3.0f, 0.0f});
    Steps(25);
    EXPECT_LT(box.transform.localPosition.y, 3.0f) << "gravity acts";
    Steps(125);
    EXPECT_NEAR(box.transform.localPosition.y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(box.GetComponent<RigidBody>()->Velocity()), 0.0f, 0.05f);
}

// The driver's target takes its height from the current position, so it asks for no vertical
// motion and must not cancel the fall. Free fall for one second is 4.905 units; adding gravity to
// the velocity step by step gives about 5.0, which the tolerance of 0.2 allows for.
TEST_F(PhysicsWorldTest, MovePositionCarriesTheBodyAlongWhileGravityStillActs) {
    Object& box = Box("Box", {0.0f, 10.0f, 0.0f});
    // Yawed a quarter turn: forward is +x.
    box.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    box.AddComponent<Driver>().speed = 5.0f;
    Steps(50);
    EXPECT_NEAR(box.transform.localPosition.x, 5.0f, 0.05f);
    EXPECT_NEAR(box.transform.localPosition.z, 0.0f, 1e-3f);
    EXPECT_NEAR(box.transform.localPosition.y, 10.0f - 0.5f * 9.81f, 0.2f);
}

// The box is not turned, so its forward axis is z and the course lies 45 degrees off it. Four
// units in one second split evenly into 4/√2, about 2.83, on each axis.
TEST_F(PhysicsWorldTest, MovePositionAcrossTheForwardAxisGetsThereToo) {
    Object& box = Box("Box", {0.0f, 10.0f, 0.0f});
    box.GetComponent<RigidBody>()->useGravity = false;
    auto& driver = box.AddComponent<Driver>();
    driver.direction = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
    driver.speed = 4.0f;
    Steps(50);
    EXPECT_NEAR(box.transform.localPosition.x, 4.0f / std::sqrt(2.0f), 0.02f);
    EXPECT_NEAR(box.transform.localPosition.z, 4.0f / std::sqrt(2.0f), 0.02f);
    EXPECT_NEAR(box.transform.localPosition.y, 10.0f, 1e-4f);
}

// Half a second at 8 units/s brings the box to 4. With no friction along z nothing but the driver
// can stop it, and at speed 0 the driver still asks every step for the place where the box already
// is.
TEST_F(PhysicsWorldTest, MoveToTheCurrentPositionHoldsASlidingBody) {
    Ground();
    Object& box = Box("Box", {0.0f, 0.5f, 0.0f});
    auto& rb = *box.GetComponent<RigidBody>();
    rb.anisotropicFriction = {1.0f, 1.0f, 0.0f};
    auto& driver = box.AddComponent<Driver>();
    driver.speed = 8.0f;
    Steps(25);
    // The box is not turned, so its travel is along z.
    const float x = box.transform.localPosition.z;
    EXPECT_NEAR(x, 4.0f, 0.1f);
    driver.speed = 0.0f;
    Steps(25);
    EXPECT_NEAR(box.transform.localPosition.z, x, 0.02f);
}

// Five seconds at 12 units/s make 60 units. The body is pushed every step while it rests on the
// plane, so the test also watches for what contact could add: drifting sideways, hopping or
// tipping.
TEST_F(PhysicsWorldTest, AHeavyBoxDrivenFastAlongThePlaneStaysLevelAndOnCourse) {
    Ground();
    Object& car = Box("Car", {0.0f, 0.75f, 0.0f}, {1.0f, 0.75f, 2.0f});
    auto& rb = *car.GetComponent<RigidBody>();
    rb.mass = 1000.0f;
    rb.anisotropicFriction = {1.0f, 1.0f, 0.0f};
    car.AddComponent<Driver>().speed = 12.0f;
    Steps(250);
    EXPECT_NEAR(car.transform.localPosition.z, 60.0f, 0.3f);
    EXPECT_NEAR(car.transform.localPosition.x, 0.0f, 0.05f);
    EXPECT_NEAR(car.transform.localPosition.y, 0.75f, 0.03f);
    EXPECT_LT(glm::degrees(glm::angle(car.transform.localRotation)), 1.0f);
}

TEST_F(PhysicsWorldTest, AnisotropicFrictionOfZeroLetsTheBodySlideAlongThatAxisOnly) {
    Ground();
    struct Case {
        glm::vec3 push;
        bool slides;
    };
    Object& box = Box("Box", {0.0f, 0.5f, 0.0f});
    auto& rb = *box.GetComponent<RigidBody>();
    rb.anisotropicFriction = {1.0f, 1.0f, 0.0f};
    rb.friction = 1.0f;
    // Settle first, so that the push meets a box already in contact with the ground.
    Steps(10);
    for (const Case& c : {Case{{0, 0, 4}, true}, Case{{4, 0, 0}, false}}) {
        // The box is not put back between cases, so each distance is measured from where that case
        // starts. The second push also replaces the velocity left from the first, whose slide
        // along z has no friction to end it.
        const glm::vec3 start = box.transform.localPosition;
        rb.SetVelocity(c.push);
        Steps(50);
        // Without friction, 4 units/s for one second covers nearly 4 units, hence the lower bound
        // of 3.5 for the sliding case.
        const float travelled = glm::length(box.transform.localPosition - start);
        if (c.slides)
            EXPECT_GT(travelled, 3.5f) << "push along local z";
        else
            EXPECT_LT(travelled, 1.5f) << "push along local x";
    }
}

// A position written between steps has to reach the body before the next step moves it: 20 plus
// one step at 1 unit/s is 20.02. Had the body kept its own position, the write would be lost and x
// would be near 0.12.
TEST_F(PhysicsWorldTest, TransformMovedByCodeCarriesTheBodyThereKeepingItsVelocity) {
    Object& box = Box("Box", {0.0f, 10.0f, 0.0f});
    box.GetComponent<RigidBody>()->useGravity = false;
    box.GetComponent<RigidBody>()->SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(5);
    box.transform.localPosition = {20.0f, 9.0f, 0.0f};
    Steps(1);
    EXPECT_NEAR(box.transform.localPosition.x, 20.02f, 1e-3f);
    EXPECT_NEAR(box.transform.localPosition.y, 9.0f, 1e-4f);
    EXPECT_NEAR(box.GetComponent<RigidBody>()->Velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, BodyCrossingATriggerGivesEnterOnceStayEveryStepAndExitOnceToBothSides) {
    Object& gate = Box("Gate", {0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 2.0f}, false);
    gate.GetComponent<BoxCollider>()->SetTrigger(true);
    Record(gate);
    Object& box = Box("Box", {-3.0f, 0.0f, 0.0f});
    box.GetComponent<RigidBody>()->useGravity = false;
    box.GetComponent<RigidBody>()->SetVelocity({5.0f, 0.0f, 0.0f});
    Recorder& boxRecorder = Record(box);
    // The box first touches the gate with its centre at x = -1, about 20 steps in, and leaves it
    // at x = 1, about step 40. Sixty steps therefore take in the approach, the overlap and the
    // exit.
    Steps(60);

    for (const std::string& side : {std::string("Gate"), std::string("Box")}) {
        const std::string other = side == "Gate" ? "Box" : "Gate";
        const auto enters = Lines(side + " enter:");
        const auto exits = Lines(side + " exit:");
        const auto stays = Lines(side + " stay:");
        ASSERT_EQ(enters.size(), 1u) << side;
        ASSERT_EQ(exits.size(), 1u) << side;
        EXPECT_EQ(enters[0].substr(0, enters[0].find('@')), side + " enter:" + other);
        // Overlap spans 2 units at 5 units/s: about 20 steps, one stay in each.
        EXPECT_GE(stays.size(), 18u) << side;
        EXPECT_LE(stays.size(), 22u) << side;
        // Both recorders start counting in the same step, so the numbers after "@" can be compared
        // between the two sides.
        auto stepOf = [](const std::string& line) { return std::stoi(line.substr(line.find('@') + 1)); };
        // The first stay belongs to the step of the enter, and the exit comes one step after the
        // last stay, so no step is skipped or reported as both stay and exit.
        EXPECT_EQ(stepOf(stays.front()), stepOf(enters[0]));
        for (std::size_t i = 1; i < stays.size(); ++i) EXPECT_EQ(stepOf(stays[i]), stepOf(stays[i - 1]) + 1);
        EXPECT_EQ(stepOf(exits[0]), stepOf(stays.back()) + 1);
    }
    EXPECT_EQ(boxRecorder.Count("collision"), 0) << "a trigger never collides";
    EXPECT_NEAR(box.GetComponent<RigidBody>()->Velocity().x, 5.0f, 1e-4f) << "nor pushes";
}

// A reaches from -1 to 1 and B from 0 to 1 along x, so they overlap from the start. B has a body,
// so it is their both being triggers, not a lack of bodies, that keeps them silent.
TEST_F(PhysicsWorldTest, TwoTriggersNeverReportEachOther) {
    Object& a = Box("A", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), false);
    a.GetComponent<BoxCollider>()->SetTrigger(true);
    Object& b = Box("B", {0.5f, 0.0f, 0.0f});
    b.GetComponent<BoxCollider>()->SetTrigger(true);
    b.GetComponent<RigidBody>()->useGravity = false;
    Record(a);
    Record(b);
    Steps(5);
    // The message is evaluated only if the check fails, so front() is never called on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(PhysicsWorldTest, ReportsOfOneStepComeInOrderOfThePairsIdsBothSidesTogether) {
    Object& gate = Box("Gate", {0.0f, 0.0f, 0.0f}, glm::vec3(3.0f), false);
    gate.GetComponent<BoxCollider>()->SetTrigger(true);
    Record(gate);
    // Joined in an order that is not the order of their names.
    for (const char* name : {"C", "A", "B"}) {
        Object& box = Box(name, {0.0f, 0.0f, 0.0f}, glm::vec3(0.2f));
        box.GetComponent<RigidBody>()->useGravity = false;
        box.layer = kDebrisLayer;
        Record(box);
    }
    // The three boxes lie in the same spot. Without this they would push one another apart and add
    // collision lines of their own to the journal.
    World().SetLayersCollide(kDebrisLayer, kDebrisLayer, false);
    Steps(1);
    // Gate was created first, then C, A and B, and the pairs follow that order. All enters of the
    // step come before its stays, and within a pair the gate hears first.
    const std::vector<std::string> expected = {
        "Gate enter:C@1", "C enter:Gate@1", "Gate enter:A@1", "A enter:Gate@1", "Gate enter:B@1", "B enter:Gate@1",
        "Gate stay:C@1",  "C stay:Gate@1",  "Gate stay:A@1",  "A stay:Gate@1",  "Gate stay:B@1",  "B stay:Gate@1",
    };
    EXPECT_EQ(journal, expected);
}

// On its first trigger report, adds behaviours to its own object.
class Grower : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter(Collider&) override {
        // Adding this many changes the object's set of behaviours while a report is still being
        // handed round, which would upset a walk over a list that grows under it.
        for (int i = 0; i < 20; ++i) GetObject().AddComponent<Recorder>().journal = journal;
    }
};

TEST_F(PhysicsWorldTest, BehavioursAddedDuringAReportWaitAndTheRestStillHearIt) {
    Object& gate = Box("Gate", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), false);
    gate.GetComponent<BoxCollider>()->SetTrigger(true);
    // Added before the recorder, so the object has already grown when the recorder's turn comes.
    gate.AddComponent<Grower>().journal = &journal;
    Record(gate);
    Object& box = Box("Box", {0.0f, 0.0f, 0.0f});
    box.GetComponent<RigidBody>()->useGravity = false;
    Steps(1);
    EXPECT_EQ(Lines("Gate enter:Box").size(), 1u) << "the recorder after the grower";
    EXPECT_EQ(Lines("Gate stay:Box").size(), 1u) << "the new ones have not started";
}

// The pair is broken once from the side of the moving body and once from the side of the static
// trigger. Each case gets a new scene and journal, so neither sees the other's lines.
TEST_F(PhysicsWorldTest, RemovingAnObjectMidContactSendsNoExit) {
    for (const std::string doomed : {"Box", "Gate"}) {
        SCOPED_TRACE(doomed);
        crossing::testing::TestScene fresh;
        std::vector<std::string> lines;
        auto record = [&](Object& o) { o.AddComponent<Recorder>().journal = &lines; };
        Object& gate = fresh.scene.CreateObject("Gate");
        gate.AddComponent<BoxCollider>(glm::vec3(2.0f), true);
        record(gate);
        Object& box = fresh.scene.CreateObject("Box");
        box.AddComponent<BoxCollider>(glm::vec3(0.5f));
        box.AddComponent<RigidBody>().useGravity = false;
        record(box);
        fresh.Frames(3, kStep);
        // Proves the contact was live before the removal; without it, finding no exit would mean
        // nothing.
        ASSERT_EQ(std::count(lines.begin(), lines.end(), "Gate enter:Box@1"), 1);
        fresh.scene.Destroy(doomed == "Box" ? box : gate);
        fresh.Frames(5, kStep);
        for (const auto& line : lines) EXPECT_EQ(line.find("exit"), std::string::npos) << line;
    }
}

TEST_F(PhysicsWorldTest, ARestingContactReportsOneCollisionEnterToEachSide) {
    Object& ground = Ground();
    Recorder& groundRecorder = Record(ground);
    Object& lower = Box("Lower", {0.0f, 0.5f, 0.0f});
    // Starts 0.1 above the lower box's top, so it lands at roughly 1.4 units/s. That makes a real
    // impact, well past the 0.5 asked for below, with the contact near height 1.
    Object& upper = Box("Upper", {0.0f, 1.6f, 0.0f});
    Recorder& lowerRecorder = Record(lower);
    Recorder& upperRecorder = Record(upper);
    Steps(150);
    EXPECT_EQ(lowerRecorder.Count("collision:Ground"), 1);
    EXPECT_EQ(lowerRecorder.Count("collision:Upper"), 1);
    EXPECT_EQ(upperRecorder.Count("collision:Lower"), 1);
    // Counted without naming the other object, this also shows that the upper box never touched
    // the ground.
    EXPECT_EQ(upperRecorder.Count("collision"), 1);
    EXPECT_EQ(groundRecorder.Count("collision:Lower"), 1);
    EXPECT_NEAR(upper.transform.localPosition.y, 1.5f, 0.05f) << "resting, not bouncing";

    const Collision& hit = upperRecorder.collisions.front();
    // The report is seen from its receiver: the other object and collider are the lower box's, and
    // the velocity is that of the upper box relative to it, hence negative in y.
    EXPECT_EQ(hit.other, lower.Ref());
    EXPECT_EQ(hit.otherCollider, lower.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 1.0f, 0.1f);
    EXPECT_LT(hit.relativeVelocity.y, -0.5f) << "upper was falling onto lower";
}

// Bullet wakes nothing when a static collider is moved; the sleeper on it hangs where it
// slept, and their pair ends once the broadphase sees them apart. Touching it again is new.
TEST_F(PhysicsWorldTest, ASleeperLeftHangingByAMovedShelfReportsTouchingItAgain) {
    Object& shelf = Box("Shelf", {0.0f, 0.5f, 0.0f}, glm::vec3(0.5f), false);
    Object& box = Box("Box", {0.0f, 1.55f, 0.0f});
    // The test needs the box asleep by the time the shelf moves; an awake one would simply fall.
    box.GetComponent<RigidBody>()->canSleep = true;
    Recorder& recorder = Record(box);
    Steps(150);
    EXPECT_EQ(recorder.Count("collision:Shelf"), 1);
    // One unit per step takes the shelf clear of the box, and the further steps give the world
    // time to drop their pair.
    for (int i = 1; i <= 10; ++i) {
        shelf.transform.localPosition.x = static_cast<float>(i);
        Steps(1);
    }
    EXPECT_NEAR(box.transform.localPosition.y, 1.5f, 0.05f) << "it hangs where it slept";
    shelf.transform.localPosition.x = 0.0f;
    Steps(1);
    // The downward velocity sets the hanging box in motion again, onto the shelf that is back
    // beneath it. The count rises to two only if the old pair really ended.
    box.GetComponent<RigidBody>()->SetVelocity({0.0f, -1.0f, 0.0f});
    Steps(20);
    EXPECT_EQ(recorder.Count("collision:Shelf"), 2);
}

// The ball starts without spin, so friction first has to set it rolling. A solid sphere keeps 5/7
// of its speed, about 4.3 units/s, which gives some 25 units in six seconds before any damping.
// The touching point moves all the while, yet it must count as one contact.
TEST_F(PhysicsWorldTest, ARollingBallReportsOneCollisionEnter) {
    Ground();
    Object& ball = scene.CreateObject("Ball");
    ball.transform.localPosition = {0.0f, 0.5f, 0.0f};
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<RigidBody>().SetVelocity({6.0f, 0.0f, 0.0f});
    Recorder& recorder = Record(ball);
    Steps(300);
    EXPECT_GT(ball.transform.localPosition.x, 20.0f) << "it rolled";
    EXPECT_EQ(recorder.Count("collision"), 1);
}

TEST_F(PhysicsWorldTest, InertiaFollowsTheCollidersSize) {
    // A rod 4 long: I about y = m (4² + 0.2²) / 12.
    Object& rod = Box("Rod", {0.0f, 5.0f, 0.0f}, {2.0f, 0.1f, 0.1f});
    auto& rb = *rod.GetComponent<RigidBody>();
    rb.useGravity = false;
    rb.angularDamping = 0.0f;
    rb.mass = 2.0f;
    // Lets the body join the world with its mass and shape before it is struck.
    Steps(1);
    // The impulse along z acts 2 units out along x, giving an angular impulse of -2 about y. With
    // I = 2 × 16.04 / 12, about 2.67, the spin is about -0.75 radians per second.
    rb.AddImpulse({0.0f, 0.0f, 1.0f}, {2.0f, 5.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(rb.AngularVelocity().y, -2.0f / (2.0f * 16.04f / 12.0f), 0.01f);
}

TEST_F(PhysicsWorldTest, TheCentreOfMassFollowsTheColliders) {
    // The body's origin is 2 units from its only collider.
    Object& hammer = scene.CreateObject("Hammer");
    auto& rb = hammer.AddComponent<RigidBody>();
    rb.useGravity = false;
    Object& head = scene.CreateObject("Head", &hammer);
    head.transform.localPosition = {2.0f, 0.0f, 0.0f};
    head.AddComponent<BoxCollider>(glm::vec3(0.5f));
    Steps(1);
    // Aimed at the head's centre. If the centre of mass were still at the body's origin, this
    // would act on a lever of 2 units and spin the body.
    rb.AddImpulse({0.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(glm::length(rb.AngularVelocity()), 0.0f, 1e-4f) << "an impulse through the centre gives no spin";
    // Passes about one unit above the head's centre, so this time there is a lever and the body
    // turns.
    rb.AddImpulse({0.0f, 0.0f, 1.0f}, {2.0f, 1.0f, 0.0f});
    Steps(25);
    EXPECT_GT(glm::length(rb.AngularVelocity()), 0.1f);
    // Spinning about the head, the origin swings round it at a steady 2 units.
    const glm::vec3 headCentre = glm::vec3(hammer.transform.WorldMatrix() * glm::vec4(2, 0, 0, 1));
    EXPECT_NEAR(glm::length(hammer.transform.localPosition - headCentre), 2.0f, 1e-3f);
    EXPECT_NEAR(headCentre.z, 0.5f, 0.02f) << "1 unit of impulse on 1 unit of mass for 0.5 s";
}

TEST_F(PhysicsWorldTest, ChildColliderReportsToItsBodysObject) {
    Object& ground = Ground();
    Recorder& groundRecorder = Record(ground);
    Object& root = scene.CreateObject("Root");
    root.transform.localPosition = {0.0f, 2.0f, 0.0f};
    root.AddComponent<RigidBody>();
    Recorder& rootRecorder = Record(root);
    Object& wheel = scene.CreateObject("Wheel", &root);
    // The wheel's centre starts at height 1 and its lowest point at 0.5, so the root sinks by 0.5
    // and comes to rest at 1.5.
    wheel.transform.localPosition = {0.0f, -1.0f, 0.0f};
    auto& wheelCollider = wheel.AddComponent<SphereCollider>(0.5f);
    // A trigger riding on the body, overlapping the body's own wheel.
    Object& sensor = scene.CreateObject("Sensor", &root);
    sensor.transform.localPosition = {0.0f, -0.8f, 0.0f};
    sensor.AddComponent<BoxCollider>(glm::vec3(0.5f), true);
    Object& zone = Box("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(3.0f), false);
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    Recorder& zoneRecorder = Record(zone);
    Steps(100);

    EXPECT_NEAR(root.transform.localPosition.y, 1.5f, 0.03f) << "the child sphere holds the body up";
    ASSERT_EQ(rootRecorder.Count("collision:Ground"), 1);
    ASSERT_EQ(groundRecorder.collisions.size(), 1u);
    // A collision names the body's object as the other and the child's collider as the part that
    // touched. The recorder's trigger lines take their name from the collider's own object
    // instead, which is why the zone below counts "Wheel" and not "Root".
    EXPECT_EQ(groundRecorder.collisions[0].other, root.Ref());
    EXPECT_EQ(groundRecorder.collisions[0].otherCollider, &wheelCollider);
    // Triggers riding on the body never meet their own body; the zone sees the wheel only.
    EXPECT_EQ(zoneRecorder.Count("enter:Wheel"), 1);
    EXPECT_EQ(zoneRecorder.Count("enter"), 1);
    EXPECT_EQ(rootRecorder.Count("enter:Zone"), 1);
    EXPECT_EQ(rootRecorder.Count("enter"), 1);
}

// Both bodies fall about 4.9 units in the same second, though one object is the other's child. If
// the parent's motion were also applied to the child, the child would fall twice as far and end
// near 0.2 instead of 5.1.
TEST_F(PhysicsWorldTest, NestedBodiesEachFollowTheirOwnMotion) {
    Object& parent = scene.CreateObject("Parent");
    parent.transform.localPosition = {0.0f, 10.0f, 0.0f};
    Object& child = scene.CreateObject("Child", &parent);
    child.transform.localPosition = {3.0f, 0.0f, 0.0f};
    // The child's body joins first; the write-back must still go parents first.
    child.AddComponent<BoxCollider>(glm::vec3(0.5f));
    child.AddComponent<RigidBody>().SetVelocity({0.0f, 0.0f, 2.0f});
    parent.AddComponent<BoxCollider>(glm::vec3(0.5f));
    parent.AddComponent<RigidBody>();
    Steps(50);
    const float fallen = 10.0f - 0.5f * 9.81f;
    EXPECT_NEAR(parent.transform.Position().y, fallen, 0.15f);
    EXPECT_NEAR(child.transform.Position().y, fallen, 0.15f);
    EXPECT_NEAR(child.transform.Position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(child.transform.Position().z, 2.0f, 0.01f);
}

TEST_F(PhysicsWorldTest, QueriesSeeSolidCollidersOnTheMaskedLayersOnly) {
    Ground();
    Object& car = Box("Car", {0.0f, 0.5f, 0.0f});
    car.layer = kVehicleLayer;
    Object& volume = Box("Volume", {5.0f, 0.0f, 0.0f}, glm::vec3(1.0f), false);
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    volume.layer = kVolumeLayer;
    Steps(10);
    struct Case {
        glm::vec3 centre;
        LayerMask mask;
        bool hit;
    };
    // At height 0.3 the query sphere of radius 0.5 dips 0.2 below the plane; at 0.6 it ends 0.1
    // above it. Height alone therefore decides the first two cases.
    const Case cases[] = {
        {{0.0f, 0.3f, 0.0f}, LayerBit(kGroundLayer), true},       // the ground plane
        {{0.0f, 0.6f, 0.0f}, LayerBit(kGroundLayer), false},      // just above it
        {{0.0f, 0.6f, 0.0f}, LayerBit(kVehicleLayer), true},      // inside the car
        {{0.0f, 0.6f, 0.0f}, LayerBit(kPedestrianLayer), false},  // the car's layer is not asked for
        {{5.0f, 0.6f, 0.0f}, kAllLayers, false},                  // triggers are never seen
    };
    for (const Case& c : cases)
        EXPECT_EQ(World().CheckSphere(c.centre, 0.5f, c.mask), c.hit) << c.centre.x << "," << c.centre.y;

    // A box resting on the ground touches it in several points but counts once.
    EXPECT_EQ(World().OverlapBoxCount({0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}), 2);
    // This box begins at height 1.5, above both the ground and the volume's top at 1, so it finds
    // nothing for either reason.
    EXPECT_EQ(World().OverlapBoxCount({5.0f, 2.0f, 0.0f}, glm::vec3(0.5f)), 0);
    EXPECT_EQ(World().OverlapBoxCount({5.0f, 0.2f, 0.0f}, glm::vec3(0.5f)), 1) << "the ground, not the volume";
}

TEST_F(PhysicsWorldTest, QueriesPassOverTheObjectAskingAndGoByEachCollidersOwnLayer) {
    Ground();
    // A car on the vehicle layer whose wheel is a child on the ground layer.
    Object& car = Box("Car", {0.0f, 1.5f, 0.0f});
    car.layer = kVehicleLayer;
    car.GetComponent<RigidBody>()->useGravity = false;
    Object& wheel = scene.CreateObject("Wheel", &car);
    wheel.layer = kGroundLayer;
    wheel.transform.localPosition = {2.0f, 0.0f, 0.0f};
    wheel.AddComponent<SphereCollider>(0.5f);
    Object& other = Box("Other", {0.0f, 1.5f, 3.0f});
    other.layer = kVehicleLayer;
    other.GetComponent<RigidBody>()->useGravity = false;
    Object& post = Box("Post", {0.0f, 1.5f, -3.0f}, glm::vec3(0.5f), false);
    post.layer = kVehicleLayer;
    Steps(2);
    struct Case {
        glm::vec3 centre;
        LayerMask mask;
        // An empty reference passes over nobody.
        ObjectRef ignore;
        bool hit;
    };
    // At height 1.5 a sphere of radius 0.3 stays clear of the ground, so a hit on the ground layer
    // there can only be the wheel. The last case goes down to height 0.2 to reach the plane
    // itself.
    const Case cases[] = {
        {{0.0f, 1.5f, 0.0f}, LayerBit(kVehicleLayer), {}, true},
        {{0.0f, 1.5f, 0.0f}, LayerBit(kVehicleLayer), car.Ref(), false},    // its own box
        {{2.0f, 1.5f, 0.0f}, LayerBit(kGroundLayer), {}, true},             // the wheel by its own layer
        {{2.0f, 1.5f, 0.0f}, LayerBit(kVehicleLayer), {}, false},           // not by its body's
        {{2.0f, 1.5f, 0.0f}, LayerBit(kGroundLayer), car.Ref(), false},     // the body's child goes too
        {{2.0f, 1.5f, 0.0f}, LayerBit(kGroundLayer), wheel.Ref(), true},    // a child alone is not the body
        {{0.0f, 1.5f, 3.0f}, LayerBit(kVehicleLayer), car.Ref(), true},     // others are still seen
        {{0.0f, 1.5f, -3.0f}, LayerBit(kVehicleLayer), post.Ref(), false},  // a static collider of its own
        {{0.0f, 0.2f, 0.0f}, LayerBit(kGroundLayer), car.Ref(), true},      // and the ground below
    };
    for (const Case& c : cases)
        EXPECT_EQ(World().CheckSphere(c.centre, 0.3f, c.mask, c.ignore), c.hit)
            << c.centre.x << "," << c.centre.z << " mask " << c.mask << (c.ignore == ObjectRef{} ? "" : " ignoring");

    // The box reaches 2.5 along x, taking in the wheel, but only 0.6 along z, where the other two
    // objects begin at 2.5. Its underside is at 0.9, above the ground.
    EXPECT_EQ(World().OverlapBoxCount({0.0f, 1.5f, 0.0f}, {2.5f, 0.6f, 0.6f}), 2) << "the car's box and its wheel";
    EXPECT_EQ(World().OverlapBoxCount({0.0f, 1.5f, 0.0f}, {2.5f, 0.6f, 0.6f}, car.Ref()), 0);
}

// In one second the debris falls nearly 5 units, from 1 to about -4, well past the bound. The
// crate, left on its default layer, lands on the same ground, so only the one pair of layers has
// been parted.
TEST_F(PhysicsWorldTest, LayersThatDoNotMeetPassThroughEachOther) {
    World().SetLayersCollide(kGroundLayer, kDebrisLayer, false);
    Ground();
    Object& debris = Box("Debris", {0.0f, 1.0f, 0.0f});
    debris.layer = kDebrisLayer;
    Object& crate = Box("Crate", {3.0f, 1.0f, 0.0f});
    Recorder& recorder = Record(debris);
    Steps(50);
    EXPECT_LT(debris.transform.localPosition.y, -2.0f);
    EXPECT_NEAR(crate.transform.localPosition.y, 0.5f, 0.03f);
    EXPECT_EQ(recorder.Count("collision"), 0);
}

TEST_F(PhysicsWorldTest, ATriggerSwitchedToSolidStartsPushingAndReportingCollisions) {
    Object& blast = scene.CreateObject("Blast");
    blast.transform.localPosition = {0.0f, 0.5f, 0.0f};
    auto& sphere = blast.AddComponent<SphereCollider>(1.5f, true);
    auto& blastBody = blast.AddComponent<RigidBody>();
    blastBody.useGravity = false;
    // So much heavier than the box that the box gives way, not the blast.
    blastBody.mass = 1000.0f;
    blastBody.freezeRotation = true;
    Recorder& blastRecorder = Record(blast);
    Object& box = Box("Box", {1.0f, 0.5f, 0.0f});
    box.GetComponent<RigidBody>()->useGravity = false;
    Steps(20);
    EXPECT_NEAR(box.transform.localPosition.x, 1.0f, 0.01f) << "a trigger does not push";
    EXPECT_EQ(blastRecorder.Count("enter:Box"), 1);
    EXPECT_EQ(blastRecorder.Count("collision"), 0);

    // The sphere reaches x = 1.5 and the box begins at 0.5, so they overlap deeply at the switch.
    // The trigger pair has to end and a collision begin although the two never parted.
    sphere.SetTrigger(false);
    Steps(30);
    EXPECT_EQ(blastRecorder.Count("collision:Box"), 1);
    EXPECT_EQ(blastRecorder.Count("exit:Box"), 1) << "the trigger contact ends with the switch";
    // The box is clear once its near face is at 1.5, which puts its centre at 2.
    EXPECT_GT(box.transform.localPosition.x, 1.9f) << "pushed out of the sphere";
}

TEST_F(PhysicsWorldTest, ASphereScaledUpGrowsItsShape) {
    Object& blast = scene.CreateObject("Blast");
    blast.AddComponent<SphereCollider>(0.5f, true);
    Recorder& recorder = Record(blast);
    Object& box = Box("Box", {4.0f, 0.0f, 0.0f});
    box.GetComponent<RigidBody>()->useGravity = false;
    Object& solid = scene.CreateObject("Solid");
    // High above the others, so that the growing solid sphere cannot push the box the trigger is
    // meant to meet.
    solid.transform.localPosition = {0.0f, 20.0f, 0.0f};
    solid.AddComponent<SphereCollider>(0.5f);
    int enteredAtScale = 0;
    for (int s = 1; s <= 10 && enteredAtScale == 0; ++s) {
        blast.transform.localScale = glm::vec3(static_cast<float>(s));
        solid.transform.localScale = glm::vec3(static_cast<float>(s));
        Steps(1);
        if (recorder.Count("enter:Box") > 0) enteredAtScale = s;
    }
    // Radius 0.5 × scale reaches the box's near face at x = 3.5.
    EXPECT_EQ(enteredAtScale, 7);
    // The loop ended at scale 7, so the solid sphere's radius is 3.5. A probe of radius 0.1 at 3.3
    // lies inside it, and one at 3.7 begins at 3.6, outside.
    EXPECT_TRUE(World().CheckSphere({3.3f, 20.0f, 0.0f}, 0.1f, kAllLayers));
    EXPECT_FALSE(World().CheckSphere({3.7f, 20.0f, 0.0f}, 0.1f, kAllLayers));
    // Shrinking to nothing leaves a valid, tiny shape.
    solid.transform.localScale = glm::vec3(0.0f);
    Steps(1);
    EXPECT_FALSE(World().CheckSphere({0.2f, 20.0f, 0.0f}, 0.1f, kAllLayers));
}

TEST_F(PhysicsWorldTest, BlastShoveThrowsAStruckBoxUpAndAway) {
    Ground();
    Object& box = Box("Box", {2.0f, 0.5f, 0.0f});
    box.GetComponent<RigidBody>()->mass = 3.0f;
    Object& blast = scene.CreateObject("Blast");
    blast.transform.localPosition = {0.0f, 0.5f, 0.0f};
    auto& sphere = blast.AddComponent<SphereCollider>(1.0f, true);
    auto& body = blast.AddComponent<RigidBody>();
    body.useGravity = false;
    body.freezeRotation = true;
    body.mass = 1000.0f;
    auto& shove = blast.AddComponent<BlastShove>();
    shove.strength = 10.0f;
    shove.reach = 8.0f;
    Steps(10);
    // Until now the sphere ended at x = 1 and the box began at 1.5, so nothing was touched.
    // Turning solid and doubling to radius 2 in the same step makes it strike the box.
    sphere.SetTrigger(false);
    blast.transform.localScale = glm::vec3(2.0f);
    Steps(1);
    const glm::vec3 v = box.GetComponent<RigidBody>()->Velocity();
    // About strength × (1 − 2/8): 7.5 per unit of mass, 60 % of it upward.
    EXPECT_GT(v.x, 2.0f);
    // With 60 % of it upward, 7.5 splits into about 4.5 up and 3 outward. The bounds lie below
    // those values to leave room for gravity and the contacts.
    EXPECT_GT(v.y, 3.5f);
    EXPECT_NEAR(v.z, 0.0f, 0.1f);
    EXPECT_GT(glm::length(box.GetComponent<RigidBody>()->AngularVelocity()), 0.0f) << "a little spin";
    Steps(10);
    EXPECT_GT(box.transform.localPosition.y, 1.0f);
}

TEST_F(PhysicsWorldTest, ShoveDoesNotReachBeyondItsReach) {
    Ground();
    Object& box = Box("Box", {2.0f, 0.5f, 0.0f});
    Object& blast = scene.CreateObject("Blast");
    blast.transform.localPosition = {0.0f, 0.5f, 0.0f};
    blast.AddComponent<SphereCollider>(2.0f);
    // The sphere touches the box, but the box's centre is 2 units away, beyond the reach. Contact
    // may still push the box sideways, so only the upward speed is checked.
    blast.AddComponent<BlastShove>().reach = 1.5f;
    Steps(5);
    EXPECT_LT(box.GetComponent<RigidBody>()->Velocity().y, 1.0f);
}

// Three boxes hanging in a row from one another, the first one pinned to the world.
Object& Chain(Scene& scene, glm::vec3 top, int solverIterations = 0) {
    Object* previous = nullptr;
    Object* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        Object& link = scene.CreateObject("Link" + std::to_string(i));
        // Centres are 1 apart and each link is 0.8 long, so neighbours start with a gap of 0.2
        // between them.
        link.transform.localPosition = top - glm::vec3(0.0f, 1.0f * static_cast<float>(i), 0.0f);
        link.AddComponent<BoxCollider>(glm::vec3(0.15f, 0.4f, 0.15f));
        link.AddComponent<RigidBody>();
        auto& joint = link.AddComponent<CharacterJoint>();
        // Half a unit up is midway between this link's centre and the one above. For the first
        // link it is the point it hangs from, 0.5 above top.
        joint.anchor = {0.0f, 0.5f, 0.0f};
        joint.axis = {0.0f, 1.0f, 0.0f};
        joint.swingLimitSpring = {5.0f, 0.5f};
        joint.twistLimitSpring = {20.0f, 0.5f};
        // Zero leaves the joint to the world's own number of passes.
        joint.solverIterations = solverIterations;
        // The first link gets no connected body, and its joint then holds to the world.
        if (previous != nullptr) joint.connectedBody = previous->Ref();
        previous = &link;
        if (first == nullptr) first = &link;
    }
    return *first;
}

// The world's solver passes, and half of them.
class JointPassesTest : public PhysicsFixture, public ::testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(SolverIterations, JointPassesTest, ::testing::Values(0, 5));

TEST_P(JointPassesTest, ChainOfBodiesOnCharacterJointsStaysTogether) {
    Ground();
    Chain(scene, {0.0f, 4.0f, 0.0f}, GetParam());
    // Knock the bottom link sideways so the joints have work to do.
    scene.Find("Link2")->GetComponent<RigidBody>()->AddImpulse({3.0f, 0.0f, 1.0f}, {0.0f, 2.0f, 0.2f});
    // Looks every half second over three seconds, so a joint that gives way in mid-swing is caught
    // even if the chain would later draw together again.
    for (int round = 0; round < 6; ++round) {
        Steps(25);
        for (int i = 1; i < 3; ++i) {
            const Object& upper = *scene.Find("Link" + std::to_string(i - 1));
            const Object& lower = *scene.Find("Link" + std::to_string(i));
            // Each link's anchor (0.5 above its centre) stays on the bottom of the link above.
            const glm::vec3 anchor = glm::vec3(lower.transform.WorldMatrix() * glm::vec4(0, 0.5f, 0, 1));
            // The lower link's anchor and this point coincide when the chain is built, so their
            // distance is exactly how far the joint has been pulled apart.
            const glm::vec3 socket = glm::vec3(upper.transform.WorldMatrix() * glm::vec4(0, -0.5f, 0, 1));
            EXPECT_LT(glm::length(anchor - socket), 0.05f) << "round " << round << " link " << i;
        }
    }
    // The first link was placed at height 4 with its anchor 0.5 above, so the pin belongs at 4.5.
    const glm::vec3 pinned = glm::vec3(scene.Find("Link0")->transform.WorldMatrix() * glm::vec4(0, 0.5f, 0, 1));
    EXPECT_LT(glm::length(pinned - glm::vec3(0.0f, 4.5f, 0.0f)), 0.05f)
        << "a joint with no connected body holds to the world";
    EXPECT_GT(std::fabs(scene.Find("Link2")->transform.localPosition.x), 0.05f) << "the chain swung";
}

// The springs pull while the joint moves and let it lie once it is at rest.
TEST_F(PhysicsWorldTest, LimitSpringsPullAJointBackTowardsItsRestPoseUntilItLiesStill) {
    // The two cases differ only in the swing spring, so what separates their outcomes is the
    // spring.
    struct Case {
        JointSpring spring;
        bool settles;
    };
    for (const Case& c : {Case{{5.0f, 0.5f}, true}, Case{{0.0f, 0.0f}, false}}) {
        SCOPED_TRACE(c.spring.spring);
        crossing::testing::TestScene fresh;
        Object& link = fresh.scene.CreateObject("Link");
        link.transform.localPosition = {0.0f, 2.0f, 0.0f};
        link.AddComponent<BoxCollider>(glm::vec3(0.15f, 0.4f, 0.15f));
        auto& rb = link.AddComponent<RigidBody>();
        // With neither gravity nor angular damping, nothing outside the joint pulls the link back
        // or slows it.
        rb.useGravity = false;
        rb.angularDamping = 0.0f;
        auto& joint = link.AddComponent<CharacterJoint>();
        joint.anchor = {0.0f, 0.5f, 0.0f};
        joint.axis = {0.0f, 1.0f, 0.0f};
        joint.swingLimitSpring = c.spring;
        fresh.Frames(1, kStep);
        // Strikes 0.9 below the anchor at height 2.5, which swings the link about it.
        rb.AddImpulse({0.4f, 0.0f, 0.0f}, {0.0f, 1.6f, 0.0f});
        fresh.Frames(200, kStep);
        const float angle = glm::degrees(glm::angle(link.transform.localRotation));
        const float spin = glm::length(rb.AngularVelocity());
        if (c.settles) {
            EXPECT_LT(angle, 45.0f) << "pulled back from the kick's far swing";
            EXPECT_LT(spin, 0.1f);
        } else {
            // Either sign is enough: a free link may be passing through its rest pose, or be
            // turning slowly, at the moment it is looked at.
            EXPECT_TRUE(angle > 3.0f || spin > 0.1f) << "still swinging freely";
        }
    }
}

TEST_F(PhysicsWorldTest, JointBreaksCleanlyWhenItsConnectedBodyIsRemoved) {
    Ground();
    Chain(scene, {0.0f, 4.0f, 0.0f});
    Steps(5);
    // Takes away the body that Link2's joint was connected to, as well as the one in between that
    // held it to the pinned link.
    scene.Destroy(*scene.Find("Link1"));
    Steps(100);
    // From 2 units up down to the ground, lying or standing on its end.
    const float y = scene.Find("Link2")->transform.localPosition.y;
    // Lying down, the link's centre rests at its half thickness of 0.15; standing, at its half
    // length of 0.4. A link still hanging would be near 2.
    EXPECT_GT(y, 0.1f);
    EXPECT_LT(y, 0.45f) << "the loose link fell to the ground";
}

TEST_F(PhysicsWorldTest, TheTimeInBulletCountsEveryStepUntilReset) {
    Ground();
    Object& box = Box("Box", {0.0f, 3.0f, 0.0f});
    Recorder& recorder = Record(box);
    Steps(10);
    // The recorder counts steps by itself through FixedUpdate, which gives a second count to check
    // the world's against.
    EXPECT_EQ(World().TimeInBullet().steps, recorder.step);
    EXPECT_GT(World().TimeInBullet().seconds, 0.0);
    World().ResetTimeInBullet();
    EXPECT_EQ(World().TimeInBullet().steps, 0);
    EXPECT_EQ(World().TimeInBullet().seconds, 0.0);
    Steps(3);
    // The recorder is not reset, so its ten earlier steps are taken off.
    EXPECT_EQ(World().TimeInBullet().steps, recorder.step - 10);
}

// Boxes tumbling onto each other and a swinging chain, stepped for two seconds.
std::vector<float> RunPile() {
    // A scene of its own for each run, so nothing carries over from one run to the next.
    crossing::testing::TestScene t;
    Object& g = t.scene.CreateObject("Ground");
    g.AddComponent<PlaneCollider>();
    std::vector<Object*> tracked;
    for (int i = 0; i < 8; ++i) {
        Object& o = t.scene.CreateObject("Box" + std::to_string(i));
        // Offsets and turns differ from box to box, so the pile topples unevenly and makes many
        // contacts, where a difference in order would soon show in the positions.
        o.transform.localPosition = {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i),
                                     0.2f * static_cast<float>(i % 2)};
        o.transform.localRotation = glm::angleAxis(0.3f * static_cast<float>(i), glm::normalize(glm::vec3(1, 1, 0)));
        o.AddComponent<BoxCollider>(glm::vec3(0.5f));
        o.AddComponent<RigidBody>();
        // These pointers are kept while more objects are created, so the scene must not move the
        // objects it already holds.
        tracked.push_back(&o);
    }
    Chain(t.scene, {4.0f, 4.0f, 0.0f});
    t.scene.Find("Link2")->GetComponent<RigidBody>()->AddImpulse({2.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 0.0f});
    for (int i = 0; i < 3; ++i) tracked.push_back(t.scene.Find("Link" + std::to_string(i)));
    t.Frames(100, kStep);
    std::vector<float> state;
    for (const Object* o : tracked) {
        // Seven numbers for each object, three of position and four of rotation: 77 for the eight
        // boxes and three links.
        const auto& tr = o->transform;
        state.insert(state.end(), {tr.localPosition.x, tr.localPosition.y, tr.localPosition.z, tr.localRotation.w,
                                   tr.localRotation.x, tr.localRotation.y, tr.localRotation.z});
    }
    return state;
}

TEST(PhysicsDeterminism, TheSameSetupSteppedTwiceGivesBitIdenticalPositions) {
    const std::vector<float> first = RunPile();
    const std::vector<float> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, not values, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST_F(PhysicsWorldTest, HiddenObjectsLeaveTheWorldUntilShownAgain) {
    Object& floor = Box("Floor", {0.0f, -0.5f, 0.0f}, {5.0f, 0.5f, 5.0f}, false);
    Object& box = Box("Box", {0.0f, 0.5f, 0.0f});
    Steps(10);
    EXPECT_NEAR(box.transform.localPosition.y, 0.5f, 0.03f);
    // The query reaches from -1.5 to 0.5 in height and so takes in both the floor and the lower
    // half of the box.
    EXPECT_EQ(World().OverlapBoxCount({0.0f, -0.5f, 0.0f}, glm::vec3(1.0f)), 2);
    floor.SetActive(false);
    Steps(1);
    // A smaller query, ending at -0.3: after one step the box has barely begun to fall and cannot
    // be what it finds, so this asks about the floor alone.
    EXPECT_EQ(World().OverlapBoxCount({0.0f, -0.5f, 0.0f}, glm::vec3(0.2f)), 0);
    Steps(30);
    // Falling below the floor's old top shows that the hidden collider holds nothing up either.
    EXPECT_LT(box.transform.localPosition.y, 0.0f);
}

TEST_F(PhysicsWorldTest, ADestroyedChildColliderLeavesItsBodyAtOnce) {
    Object& root = scene.CreateObject("Root");
    // Without gravity the body stays at the origin, so the same query points serve before and
    // after.
    root.AddComponent<RigidBody>().useGravity = false;
    root.AddComponent<BoxCollider>(glm::vec3(0.5f));
    Object& arm = scene.CreateObject("Arm", &root);
    arm.transform.localPosition = {2.0f, 0.0f, 0.0f};
    arm.AddComponent<BoxCollider>(glm::vec3(0.5f));
    Steps(2);
    EXPECT_TRUE(World().CheckSphere({2.0f, 0.0f, 0.0f}, 0.2f, kAllLayers));
    scene.Destroy(arm);
    Steps(1);
    EXPECT_FALSE(World().CheckSphere({2.0f, 0.0f, 0.0f}, 0.2f, kAllLayers));
    // The body's own box has to survive the loss of its child's.
    EXPECT_TRUE(World().CheckSphere({0.0f, 0.0f, 0.0f}, 0.2f, kAllLayers));
}

// Copies for the benchmarks: joints to the world and between bodies, hinges, triggers on
// their own and riding a body, and a body of two colliders, stepped apart from the world.
TEST_F(PhysicsWorldTest, ABareCopyOfTheWorldStepsOnItsOwnAndLeavesTheWorldAsItWas) {
    Ground();
    Chain(scene, {0.0f, 4.0f, 0.0f});
    // Set before the first step, so the joint is a hinge by the time the world is copied.
    scene.Find("Link2")->GetComponent<CharacterJoint>()->hinge = true;
    Object& gate = Box("Gate", {3.0f, 0.5f, 0.0f}, glm::vec3(1.0f), false);
    gate.GetComponent<BoxCollider>()->SetTrigger(true);
    Object& cart = Box("Cart", {3.0f, 2.0f, 0.0f});
    Object& zone = scene.CreateObject("Zone", &cart);
    zone.AddComponent<SphereCollider>(0.8f, true);
    Object& pole = scene.CreateObject("Pole", &cart);
    pole.transform.localPosition = {0.0f, 0.8f, 0.0f};
    pole.AddComponent<CapsuleCollider>(0.1f, 1.0f);
    Steps(3);
    // Taken while the cart is still falling, so that a copy that moved the real cart would show as
    // a changed position.
    const glm::vec3 before = cart.transform.localPosition;
    for (BareWorld::Detail detail : {BareWorld::Detail::Same, BareWorld::Detail::Floor}) {
        auto copy = World().CopyToBare(detail);
        EXPECT_GT(copy->Step(kStep, 20), 0.0);
    }
    // Compared exactly: stepping a copy must not alter the original at all.
    EXPECT_EQ(cart.transform.localPosition, before);
    Steps(20);
    EXPECT_LT(cart.transform.localPosition.y, before.y) << "the world steps on as before";
}

}  // namespace
}  // namespace crossing::platform
