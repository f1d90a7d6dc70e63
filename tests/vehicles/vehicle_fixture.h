#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/game_context.h"
#include "core/physics_layers.h"
#include "pedestrians/enemy_move1.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/mesh_explosion.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "signals/signal_control.h"
#include "support/rule_scene.h"
#include "vehicles/car1.h"

namespace crossing::testing {

// A road for vehicle tests: a ground plane at y = 0, the log, both score panels and the
// signal controller held in step 0 (vehicles stop), in an Endless game being played so
// the panels count without applying level rules.
struct RoadScene : RuleScene {
    Console* log = nullptr;
    SignalControl* signal = nullptr;

    RoadScene() {
        PlayEndless();
        game.level = 1;
        game.fakeLevel = 1;
        game.soundOn = 1;
        game.volume3DSE = 0.5f;
        game.volume2DSE = 0.25f;
        platform::Object& ground = scene.CreateObject("Ground");
        ground.layer = kGroundLayer;
        ground.AddComponent<platform::PlaneCollider>();
        log = &AddLog();
        AddKillPanel();
        AddSavePanel();
        platform::Object& crossroad = scene.CreateObject("Crossroad");
        signal = &crossroad.AddComponent<SignalControl>();
        signal->delay = 100000;
        // What a blow-up leaves behind; the blast's own tests build a real one.
        scene.RegisterTemplate("Boom", [](platform::Object&) {});
        scene.RegisterTemplate("BlastSphere", [](platform::Object&) {});
        // The physics world builds the ground at its next step; vehicles arrive later.
        t.Frames(1, platform::Time::kFixedDeltaTime);
    }

    // One physics step per frame.
    void Steps(int count) { t.Frames(count, platform::Time::kFixedDeltaTime); }

    // A vehicle standing on the ground, facing +x (yaw 90) or -x (yaw -90), with its
    // model part and `wheelCount` wheels nested one inside the other.
    Car1& MakeCar(const std::string& name, glm::vec3 position = {0.0f, 0.0f, 0.0f}, float yaw = 90.0f,
                  int wheelCount = 4) {
        platform::Object& o = scene.CreateObject(name);
        o.tag = "Car";
        o.layer = kVehicleLayer;
        o.transform.localPosition = position;
        o.transform.localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
        auto& body = o.AddComponent<platform::RigidBody>();
        body.mass = 1000.0f;
        body.anisotropicFriction = {0.0f, 1.0f, 1.0f};
        auto& box = o.AddComponent<platform::BoxCollider>(glm::vec3(1.0f, 0.75f, 2.0f));
        box.center = {0.0f, 0.75f, 0.0f};
        o.AddComponent<platform::AudioSource>().spatial = true;
        o.AddComponent<platform::AudioSource>().spatial = true;
        platform::Object& model = scene.CreateObject("Model", &o);
        model.AddComponent<platform::MeshExplosion>();
        platform::Object* parent = &model;
        for (int w = 0; w < wheelCount; ++w) {
            parent = &scene.CreateObject("Wheel" + std::to_string(w), parent);
            parent->tag = "wheel";
        }
        auto& car = o.AddComponent<Car1>();
        car.maxspeed = 12.0f;
        car.basePoint = 30;
        car.explosion = "Boom";
        car.explosionSphere = "BlastSphere";
        car.honk = platform::AudioClip::Silent("honk", 1.0f);
        car.runover = platform::AudioClip::Silent("runover", 0.5f);
        car.mask = platform::LayerBit(kGroundLayer);
        return car;
    }

    // A pedestrian far from the road, so only the calls a test makes reach it.
    EnemyMove1& MakePedestrian(const std::string& name, int basePoint = 10) {
        platform::Object& o = scene.CreateObject(name);
        o.tag = "Enemy";
        o.transform.localPosition = {0.0f, 200.0f, 0.0f};
        auto& walker = o.AddComponent<EnemyMove1>();
        walker.basePoint = basePoint;
        return walker;
    }

    // A trigger volume with a tag, away from everything unless placed.
    platform::BoxCollider& MakeVolume(const std::string& name, const std::string& tag,
                                      glm::vec3 position = {0.0f, 100.0f, 0.0f}, glm::vec3 half = {3.0f, 2.0f, 3.0f}) {
        platform::Object& o = scene.CreateObject(name);
        o.tag = tag;
        o.layer = kVolumeLayer;
        o.transform.localPosition = position;
        return o.AddComponent<platform::BoxCollider>(half, true);
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const platform::Object* o : scene.Objects()) n += o->name == name ? 1 : 0;
        return n;
    }
    const std::string& LogText() const { return log->text; }
};

}  // namespace crossing::testing
