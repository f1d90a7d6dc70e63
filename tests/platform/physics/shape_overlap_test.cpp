// A box trigger meets a capsule or a sphere exactly where the shapes' geometry says: their
// cores (the box less its margin, the capsule's segment, the sphere's centre) within the sum of
// their margins. Placements within a hair of touching are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/physics_fixture.h"

namespace crossing::platform {
namespace {

const glm::vec3 kGateHalf{1.5f, 0.3f, 0.8f};
// The box margin for a box this size.
constexpr float kGateMargin = 0.04f;

float DistanceToBox(const glm::vec3& local, const glm::vec3& half) {
    return glm::length(local - glm::clamp(local, -half, half));
}

// The distance from a segment to the gate's core, found along the segment closely enough.
float DistanceToGate(const Transform& gate, const glm::vec3& from, const glm::vec3& to) {
    const glm::quat back = glm::inverse(gate.Rotation());
    const glm::vec3 core = kGateHalf - glm::vec3(kGateMargin);
    float nearest = 1e9f;
    constexpr int kSamples = 4000;
    for (int i = 0; i <= kSamples; ++i) {
        const glm::vec3 p = glm::mix(from, to, static_cast<float>(i) / kSamples);
        nearest = std::min(nearest, DistanceToBox(back * (p - gate.Position()), core));
    }
    return nearest;
}

glm::quat RandomTurn(std::mt19937& random) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    glm::quat q(unit(random), unit(random), unit(random), unit(random));
    return glm::length(q) < 1e-2f ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::normalize(q);
}

struct ShapeOverlap : PhysicsFixture {
    Object& gate = Box("Gate", {0.2f, 1.0f, -0.3f}, kGateHalf, false);
    Object& walker = scene.CreateObject("Walker");
    Object& ball = scene.CreateObject("Ball");

    ShapeOverlap() {
        gate.GetComponent<BoxCollider>()->SetTrigger(true);
        gate.transform.localRotation = glm::angleAxis(0.6f, glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f)));
        Record(gate);
        walker.AddComponent<CapsuleCollider>(0.3f, 1.8f);
        ball.AddComponent<SphereCollider>(0.4f);
        for (Object* o : {&walker, &ball}) o->AddComponent<RigidBody>().useGravity = false;
    }
    bool Touches(const std::string& name) const {
        return std::any_of(journal.begin(), journal.end(),
                           [&](const std::string& line) { return line.rfind("Gate stay:" + name + "@", 0) == 0; });
    }
};

TEST_F(ShapeOverlap, ABoxTriggerMeetsACapsuleAndASphereWhereTheirCoresComeWithinTheirMargins) {
    std::mt19937 random(20);
    std::uniform_real_distribution<float> reach(-2.0f, 2.0f);
    int overlaps = 0;
    int apart = 0;
    for (int i = 0; i < 400; ++i) {
        for (Object* o : {&walker, &ball}) {
            o->transform.localPosition =
                gate.transform.Position() + glm::vec3(reach(random), reach(random), reach(random));
            o->transform.localRotation = RandomTurn(random);
        }
        journal.clear();
        Steps(1);
        // The capsule's segment: its height less both caps, along its own up.
        const glm::vec3 up = walker.transform.Rotation() * glm::vec3(0.0f, 0.9f - 0.3f, 0.0f);
        const float walkerGap =
            DistanceToGate(gate.transform, walker.transform.Position() - up, walker.transform.Position() + up) -
            (0.3f + kGateMargin);
        const float ballGap =
            DistanceToGate(gate.transform, ball.transform.Position(), ball.transform.Position()) - (0.4f + kGateMargin);
        for (const auto& [name, gap] : {std::pair{"Walker", walkerGap}, std::pair{"Ball", ballGap}}) {
            if (std::abs(gap) < 0.01f) continue;
            EXPECT_EQ(Touches(name), gap < 0.0f) << name << " in placement " << i << ", " << gap << " apart";
            (gap < 0.0f ? overlaps : apart) += 1;
        }
    }
    // The placements reach both answers often, so neither goes untested.
    EXPECT_GT(overlaps, 100);
    EXPECT_GT(apart, 100);
}

}  // namespace
}  // namespace crossing::platform
