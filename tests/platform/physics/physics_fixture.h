/*
 * Builds the scenes of the physics tests and keeps a written record of the contacts in them.
 * Helpers put ground, boxes and recorders into one test scene, and behaviours on those objects
 * either drive a body or note the reports it gets. Recorders attached through Record share one
 * journal, so lines from different objects stand in the order the reports came and are told apart
 * by the object's name in front. Steps then advances the scene in fixed time steps.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/scene.h"
#include "support/test_scene.h"

namespace crossing::platform {

// Fifty steps make one second, so 5 units/s over 50 steps should cover 5 units.
constexpr float kStep = 0.02f;
// The layers a scene of this test gives a meaning.
constexpr int kGroundLayer = 1;
constexpr int kVehicleLayer = 2;
constexpr int kPedestrianLayer = 3;
constexpr int kVolumeLayer = 4;
constexpr int kDebrisLayer = 5;

// Writes every contact report it gets as "kind:other@step".
class Recorder : public Behaviour {
public:
    // Not owned, and read without a check: set it before the first report or Count.
    std::vector<std::string>* journal = nullptr;
    // Raised before the step's contacts are reported, so the first step's lines end in "@1".
    int step = 0;
    std::vector<Collision> collisions;

    void FixedUpdate(float) override { ++step; }
    void OnTriggerEnter(Collider& other) override { Note("enter", other.GetObject().name); }
    void OnTriggerStay(Collider& other) override { Note("stay", other.GetObject().name); }
    void OnTriggerExit(Collider& other) override { Note("exit", other.GetObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        Note("collision", c.other->name);
    }

    // Reports of a kind ("stay"), or of a kind from one other object ("stay:Box").
    int Count(const std::string& what) const {
        // The match must end at a separator, so "collision:Box" does not count a line about
        // "Box2".
        const std::string prefix = GetObject().name + " " + what;
        return static_cast<int>(std::count_if(journal->begin(), journal->end(), [&](const std::string& line) {
            if (line.rfind(prefix, 0) != 0 || line.size() <= prefix.size()) return false;
            return line[prefix.size()] == ':' || line[prefix.size()] == '@';
        }));
    }

private:
    void Note(const std::string& kind, const std::string& other) {
        journal->push_back(GetObject().name + " " + kind + ":" + other + "@" + std::to_string(step));
    }
};

// Drives its body every step, as the vehicles do: along its forward axis, or along a
// world direction of its own.
class Driver : public Behaviour {
public:
    float speed = 5.0f;
    glm::vec3 direction{0.0f};
    void FixedUpdate(float dt) override {
        auto* rb = GetObject().GetComponent<RigidBody>();
        // A direction of exactly zero means none was given.
        const glm::vec3 way = direction == glm::vec3(0.0f) ? GetObject().transform.Forward() : direction;
        // The target is one step ahead: at speed 5, 0.1 units. Speed 0 asks for the current
        // position, which holds the body.
        rb->MovePosition(GetObject().transform.Position() + way * speed * dt);
    }
};

struct PhysicsFixture : ::testing::Test {
    crossing::testing::TestScene t;
    // Refers into t, so t has to be declared first.
    Scene& scene = t.scene;
    std::vector<std::string> journal;

    PhysicsWorld& World() { return scene.Shared<PhysicsWorld>(); }
    void Steps(int count) { t.Frames(count, kStep); }

    Object& Ground() {
        Object& g = scene.CreateObject("Ground");
        g.layer = kGroundLayer;
        g.AddComponent<PlaneCollider>();
        return g;
    }
    // Without a body the box is a static collider.
    Object& Box(const std::string& name, glm::vec3 position, glm::vec3 half = glm::vec3(0.5f), bool body = true) {
        Object& o = scene.CreateObject(name);
        o.transform.localPosition = position;
        o.AddComponent<BoxCollider>(half);
        if (body) o.AddComponent<RigidBody>();
        return o;
    }
    Recorder& Record(Object& o) {
        auto& r = o.AddComponent<Recorder>();
        r.journal = &journal;
        return r;
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& line : journal)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }
};

}  // namespace crossing::platform
