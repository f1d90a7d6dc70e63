// Trigger reports step by step, for the shapes and the ways a trigger meets something: the
// tables are the reports as they came when every trigger pair still went through the full
// contact generation, so a cheaper overlap test must give the same, step for step.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/physics/physics_fixture.h"

namespace crossing::platform {
namespace {

// The journal with the stays folded: every other report as it came, then for each pair's
// side (in order of its first stay) its runs of consecutive steps with the same number of
// stays, "Gate stay:Box@3-17" (a body touching through two colliders hears "x2").
std::vector<std::string> Folded(const std::vector<std::string>& journal) {
    // Stays are counted per head, the part before '@', and then per step. The inner map keeps the
    // steps in ascending order, which the search for runs below relies on.
    std::vector<std::string> lines;
    std::vector<std::string> heads;
    std::map<std::string, std::map<int, int>> stays;
    for (const std::string& entry : journal) {
        const std::size_t at = entry.find('@');
        const std::string head = entry.substr(0, at);
        if (head.find(" stay:") == std::string::npos) {
            lines.push_back(entry);
            continue;
        }
        // The map sorts its keys, so the order of first appearance is kept apart. This check must
        // come before the next line, whose operator[] creates the entry.
        if (!stays.contains(head)) heads.push_back(head);
        ++stays[head][std::stoi(entry.substr(at + 1))];
    }
    for (const std::string& head : heads) {
        const auto& counts = stays[head];
        // The inner loop advances the iterator. A run ends at a gap in the steps or at a change of
        // count: one stay at steps 6-12, two at 13-19 and one at 20-28 give "@6-12", "@13-19 x2"
        // and "@20-28".
        for (auto it = counts.begin(); it != counts.end();) {
            const int first = it->first;
            const int count = it->second;
            int last = first;
            for (++it; it != counts.end() && it->first == last + 1 && it->second == count; ++it) last = it->first;
            lines.push_back(head + "@" + std::to_string(first) + "-" + std::to_string(last) +
                            (count > 1 ? " x" + std::to_string(count) : ""));
        }
    }
    return lines;
}

// build fills the scene before the first step. reports is the folded journal in full and in order,
// so a report too many fails the case just as a missing one does.
struct Case {
    const char* name;
    int steps;
    std::function<void(PhysicsFixture&)> build;
    std::vector<std::string> reports;
};

// Takes gravity off so that the given velocity carries the object level. The object needs its
// RigidBody before this call.
Object& Mover(PhysicsFixture& f, Object& o, glm::vec3 velocity) {
    auto& body = *o.GetComponent<RigidBody>();
    body.useGravity = false;
    body.SetVelocity(velocity);
    f.Record(o);
    return o;
}

Object& StaticTrigger(PhysicsFixture& f, const std::string& name, glm::vec3 at, glm::vec3 half) {
    Object& gate = f.Box(name, at, half, false);
    gate.GetComponent<BoxCollider>()->SetTrigger(true);
    f.Record(gate);
    return gate;
}

// The step numbers can be worked out by hand. Step 5 falling at 0.1 s makes a step 0.02 s, and for
// a steady mover a report in step N matches its pose after N-1 moves. An exact touch can go either
// way: in the first case it counts at step 12 and not at step 30.
const std::vector<Case> kCases = {
    {"a box through a box",
     40,
     [](PhysicsFixture& f) {
         // At 0.1 a step the mover's front face, at -1.6, needs 11 moves to reach -0.5, hence the
         // enter at 12. Its back face, at -2.4, needs 29 moves to reach 0.5, hence the exit at 30.
         StaticTrigger(f, "Gate", {0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 2.0f});
         Mover(f, f.Box("Box", {-2.0f, 0.3f, 0.7f}, glm::vec3(0.4f)), {5.0f, 0.0f, 0.0f});
     },
     {"Gate enter:Box@12", "Box enter:Gate@12", "Gate exit:Box@30", "Box exit:Gate@30", "Gate stay:Box@12-29",
      "Box stay:Gate@12-29"}},
    {"a box turned on the diagonal grazing a box's edge",
     40,
     [](PhysicsFixture& f) {
         StaticTrigger(f, "Gate", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
         // Its corner reaches 0.011 into the gate: within the rounding of a box with margins.
         Object& box = f.Box("Box", {-2.0f, 0.0f, 1.055f}, glm::vec3(0.4f));
         // The turn widens the box along x and z from 0.4 to 0.4 * sqrt(2), about 0.566, so the
         // corner reaches z = 0.489. Comparing axis-aligned bounds alone would report the enter at
         // step 11 instead of 16.
         box.transform.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
         Mover(f, box, {5.0f, 0.0f, 0.0f});
     },
     {"Gate enter:Box@16", "Box enter:Gate@16", "Gate exit:Box@27", "Box exit:Gate@27", "Gate stay:Box@16-26",
      "Box stay:Gate@16-26"}},
    {"a capsule walking through a box and standing in another",
     60,
     [](PhysicsFixture& f) {
         // At 0.06 a step the capsule's front goes from -1.2 to -0.2 in 17 moves, and its back
         // from -1.8 to 0.2 in 34. By step 60 its centre is at 2.04, still inside Wait, so that
         // stay has no exit.
         StaticTrigger(f, "Line", {0.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 2.0f});
         StaticTrigger(f, "Wait", {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
         Object& walker = f.scene.CreateObject("Walker");
         walker.transform.localPosition = {-1.5f, 0.0f, 0.0f};
         walker.AddComponent<CapsuleCollider>(0.3f, 1.8f);
         walker.AddComponent<RigidBody>().freezeRotation = true;
         Mover(f, walker, {3.0f, 0.0f, 0.0f});
     },
     {"Line enter:Walker@18", "Walker enter:Line@18", "Line exit:Walker@35", "Walker exit:Line@35",
      "Wait enter:Walker@38", "Walker enter:Wait@38", "Line stay:Walker@18-34", "Walker stay:Line@18-34",
      "Wait stay:Walker@38-60", "Walker stay:Wait@38-60"}},
    {"a sphere through a sphere and a box",
     40,
     [](PhysicsFixture& f) {
         // The ball passes 0.5 above the ring's centre. With radii adding to 1.5 they touch at x =
         // -sqrt(2) and +sqrt(2), which at 0.12 a step gives the enter at 6 and the exit at 30.
         Object& ball = f.scene.CreateObject("Ring");
         ball.AddComponent<SphereCollider>(1.0f, true);
         f.Record(ball);
         StaticTrigger(f, "Gate", {2.5f, 0.0f, 0.0f}, {0.3f, 1.0f, 1.0f});
         Object& ballBody = f.scene.CreateObject("Ball");
         ballBody.transform.localPosition = {-2.0f, 0.5f, 0.0f};
         ballBody.AddComponent<SphereCollider>(0.5f);
         ballBody.AddComponent<RigidBody>();
         Mover(f, ballBody, {6.0f, 0.0f, 0.0f});
     },
     {"Ring enter:Ball@6", "Ball enter:Ring@6", "Ring exit:Ball@30", "Ball exit:Ring@30", "Gate enter:Ball@32",
      "Ball enter:Gate@32", "Ring stay:Ball@6-29", "Ball stay:Ring@6-29", "Gate stay:Ball@32-40",
      "Ball stay:Gate@32-40"}},
    {"a trigger on a moving body passing a wall, a standing body and a sleeper",
     100,
     [](PhysicsFixture& f) {
         f.Ground();
         Object& car = f.Box("Car", {-4.0f, 0.8f, 0.0f}, {0.5f, 0.5f, 1.0f});
         // A quarter turn about y points the car's local z along world x, so the zone lies 2 ahead
         // and spans x from -3 to -1 at the start. At 0.08 a step its front reaches the wall's
         // face at 0.7 after 22 moves, hence the enter at 23.
         car.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
         Object& zone = f.scene.CreateObject("Zone", &car);
         zone.layer = kVolumeLayer;
         zone.transform.localPosition = {0.0f, 0.0f, 2.0f};
         zone.AddComponent<BoxCollider>(glm::vec3(0.4f, 0.4f, 1.0f), true);
         // Zone has no body of its own, so its contacts are reported to Car, while the other side
         // hears the name Zone. Recording it too makes a report sent to Zone itself show up as an
         // extra line.
         f.Record(zone);
         Mover(f, car, {4.0f, 0.0f, 0.0f});
         car.AddComponent<Driver>().speed = 4.0f;
         // On a layer the car passes through, so only its zone meets them.
         f.Box("Wall", {1.0f, 1.0f, 0.5f}, {0.3f, 1.0f, 0.3f}, false).layer = kPedestrianLayer;
         Object& standing = f.Box("Standing", {3.0f, 0.3f, -0.3f}, glm::vec3(0.3f));
         standing.layer = kPedestrianLayer;
         f.Record(standing);
         Object& sleeper = f.Box("Sleeper", {5.0f, 0.3f, 0.0f}, glm::vec3(0.3f));
         sleeper.layer = kPedestrianLayer;
         sleeper.GetComponent<RigidBody>()->canSleep = true;
         f.Record(sleeper);
         f.World().SetLayersCollide(0, kPedestrianLayer, false);
         f.World().SetLayersCollide(kVolumeLayer, kGroundLayer, false);
     },
     {"Standing collision:Ground@1", "Sleeper collision:Ground@1", "Car enter:Wall@23", "Car enter:Standing@48",
      "Standing enter:Zone@48", "Car exit:Wall@55", "Car enter:Sleeper@73", "Sleeper enter:Zone@73",
      "Car exit:Standing@80", "Standing exit:Zone@80", "Car stay:Wall@23-54", "Car stay:Standing@48-79",
      "Standing stay:Zone@48-79", "Car stay:Sleeper@73-100", "Sleeper stay:Zone@73-100"}},
    {"a body of two parts, one on a layer the trigger does not meet",
     40,
     [](PhysicsFixture& f) {
         StaticTrigger(f, "Gate", {0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f}).layer = kVolumeLayer;
         Object& cart = f.Box("Cart", {-2.0f, 0.0f, 0.0f}, glm::vec3(0.3f));
         Object& pole = f.scene.CreateObject("Pole", &cart);
         pole.layer = kDebrisLayer;
         pole.transform.localPosition = {-0.8f, 0.0f, 0.0f};
         pole.AddComponent<SphereCollider>(0.3f);
         Object& lamp = f.scene.CreateObject("Lamp", &cart);
         lamp.transform.localPosition = {0.8f, 0.0f, 0.0f};
         // The lamp belongs to the cart's body. The gate hears Lamp and Cart apart, but the cart
         // hears Gate for both, so it has two stays a step while both are inside.
         lamp.AddComponent<CapsuleCollider>(0.2f, 1.0f);
         // Without this rule the pole would overlap the gate from step 21 on and add lines of its
         // own.
         f.World().SetLayersCollide(kVolumeLayer, kDebrisLayer, false);
         Mover(f, cart, {5.0f, 0.0f, 0.0f});
     },
     {"Gate enter:Lamp@6", "Cart enter:Gate@6", "Gate enter:Cart@13", "Cart enter:Gate@13", "Gate exit:Lamp@20",
      "Cart exit:Gate@20", "Gate exit:Cart@29", "Cart exit:Gate@29", "Gate stay:Lamp@6-19", "Cart stay:Gate@6-12",
      "Cart stay:Gate@13-19 x2", "Cart stay:Gate@20-28", "Gate stay:Cart@13-28"}},
    {"a body falling asleep inside a trigger",
     90,
     [](PhysicsFixture& f) {
         f.Ground();
         StaticTrigger(f, "Zone", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
         Object& box = f.Box("Box", {0.0f, 1.0f, 0.0f}, glm::vec3(0.3f));
         // The box comes to rest well inside the zone, yet both sides get an exit at step 46:
         // falling asleep ends the pair.
         box.GetComponent<RigidBody>()->canSleep = true;
         f.Record(box);
     },
     {"Zone enter:Box@1", "Box enter:Zone@1", "Box collision:Ground@20", "Zone exit:Box@46", "Box exit:Zone@46",
      "Zone stay:Box@1-45", "Box stay:Zone@1-45"}},
    {"a growing sphere turned solid at 0.1 s",
     30,
     [](PhysicsFixture& f) {
         f.Ground();
         Object& blast = f.scene.CreateObject("Blast");
         blast.transform.localPosition = {0.0f, 0.9f, 0.0f};
         auto& sphere = blast.AddComponent<SphereCollider>(0.5f, true);
         auto& body = blast.AddComponent<RigidBody>();
         body.useGravity = false;
         body.mass = 100000.0f;
         body.freezeRotation = true;
         f.Record(blast);
         struct Grow : Behaviour {
             SphereCollider* sphere = nullptr;
             int step = 0;
             // The growth already counts in the same step's reports: the radius is 0.9 in step 1,
             // enough to reach Near, about 0.76 away.
             void FixedUpdate(float) override {
                 ++step;
                 GetObject().transform.localScale = glm::vec3(1.0f + 0.8f * static_cast<float>(step));
                 // Ground and Near get their exit and a collision in this same step. The walker's
                 // side is 2.2 away, beyond the radius 2.1 of step 4 but within the 2.5 of step 5,
                 // so it gets a collision with no enter before it.
                 if (step == 5) sphere->SetTrigger(false);
             }
         };
         blast.AddComponent<Grow>().sphere = &sphere;
         f.Record(f.Box("Near", {1.0f, 0.3f, 0.0f}, glm::vec3(0.3f)));
         f.Record(f.Box("Far", {4.0f, 0.3f, 1.0f}, glm::vec3(0.3f)));
         Object& walker = f.scene.CreateObject("Walker");
         walker.transform.localPosition = {-2.5f, 0.0f, 0.0f};
         walker.AddComponent<CapsuleCollider>(0.3f, 1.8f);
         walker.AddComponent<RigidBody>().freezeRotation = true;
         f.Record(walker);
     },
     {"Blast enter:Ground@1", "Blast enter:Near@1", "Near enter:Blast@1", "Near collision:Ground@1",
      "Far collision:Ground@1", "Walker collision:Ground@1", "Blast exit:Ground@5", "Blast exit:Near@5",
      "Near exit:Blast@5", "Blast collision:Ground@5", "Blast collision:Near@5", "Near collision:Blast@5",
      "Blast collision:Walker@5", "Walker collision:Blast@5", "Blast collision:Far@10", "Far collision:Blast@10",
      "Blast stay:Ground@1-4", "Blast stay:Near@1-4", "Near stay:Blast@1-4"}},
};

// PhysicsFixture already brings the test base, so the parameter comes from WithParamInterface;
// TestWithParam would add a second testing::Test.
class TriggerReports : public PhysicsFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(TriggerReports, ComeStepForStepAsTheyAlwaysHave) {
    const Case& c = GetParam();
    c.build(*this);
    Steps(c.steps);
    const std::vector<std::string> reports = Folded(journal);
    std::string got;
    for (const auto& line : reports) got += "\"" + line + "\", ";
    EXPECT_EQ(reports, c.reports) << got;
}

// GoogleTest takes letters, digits and underscores in these names, so "a box through a box"
// becomes a_box_through_a_box. Names that differ in punctuation alone would clash.
INSTANTIATE_TEST_SUITE_P(Table, TriggerReports, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

}  // namespace
}  // namespace crossing::platform
