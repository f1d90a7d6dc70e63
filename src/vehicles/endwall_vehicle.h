#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/runtime/behaviour.h"

namespace crossing::platform {
class AudioSource;
}  // namespace crossing::platform

namespace crossing {

// A far wall across one end of the road: it takes vehicles out of the scene, and one that
// got through cleanly (nobody run over, never rampaged) earns save points while PLAYING.
class EndwallVehicle : public platform::Behaviour {
public:
    // Set by the scene.
    platform::ClipRef passed;

    platform::ObjectRef console;
    platform::ObjectRef saveGUI;
    platform::AudioSource* audiosource = nullptr;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    // A vehicle just spawned at this end drives away from the wall through its volume.
    bool HeadingAway(const platform::Object& vehicle) const;
    void Reward(const std::string& name, int points);
};

}  // namespace crossing
