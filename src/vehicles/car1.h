#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/physics/layers.h"
#include "platform/runtime/behaviour.h"

namespace crossing::platform {
class AudioSource;
class RigidBody;
}  // namespace crossing::platform

namespace crossing {

// A vehicle: drives ahead along its forward direction, brakes at red in stop-line volumes
// and behind bodies, runs pedestrians over, rampages, overheats and blows up.
class Car1 : public platform::Behaviour {
public:
    // The template sets maxspeed, speed, basePoint, the two templates (by name), the two
    // clips and mask; the rest is the vehicle's own.
    float maxspeed = 12.0f;
    float speed = 0.0f;
    float destructCount = 0.0f;
    bool isBreaking = false;
    bool isRampage = false;
    int basePoint = 20;
    int combo = 0;
    std::string explosion;
    std::string explosionSphere;
    platform::ClipRef runover;
    platform::ClipRef honk;
    platform::LayerMask mask = 0;
    int state = 0;
    int mode = 0;
    int i = 0;
    int multiply = 1;
    std::string message;
    std::vector<platform::ObjectRef> wheels;
    platform::ObjectRef triggeredObject;
    platform::ObjectRef signal;
    platform::ObjectRef console;
    platform::ObjectRef killGUI;
    // Slot 0 honks, slot 1 plays the run-over sound.
    std::vector<platform::AudioSource*> audiosource;
    bool checkSphere = false;
    bool triggered = false;
    platform::RigidBody* rb = nullptr;

    static constexpr int kWheelSlots = 4;
    static constexpr int kTrailerWheelSlots = 14;
    static constexpr const char* kTrailerName = "Trailer";

    void Start() override;
    void FixedUpdate(float dt) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    const platform::OperationTable& Operations() const override;

    // One physics step without ground contact: counts towards overheating, and past 5 s
    // in all blows the vehicle up with points.
    void DestructCount(float dt);
    // A blast struck the vehicle: it rampages from now on, honks and says so in the log.
    void RampagedByExplosion();

private:
    platform::Routine RampageTimer();
    platform::Routine SelfDestroyTimer();

    void CollectWheels();
    void TurnWheels(float dt);
    void ReadSignal();
    void Rampage();
    // The explosion effect and the blast sphere, at the vehicle's position.
    void LeaveExplosions();
    // Roll back to 0 and one unit down, so the burst starts from an upright model.
    void Level();
    void BurstAndRemove();
    void PlaySound(std::size_t slot);
};

}  // namespace crossing
