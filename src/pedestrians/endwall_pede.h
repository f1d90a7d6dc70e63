#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/runtime/behaviour.h"

namespace crossing::platform {
class AudioSource;
}

namespace crossing {

// An end wall on the far pavement: a pedestrian reaching the wall of its destination's
// side is saved (counted while a level runs) and vanishes in a puff of smoke.
class EndwallPede : public platform::Behaviour {
public:
    // Set by the scene.
    platform::ClipRef save;
    std::string smoke;

    platform::ObjectRef saveGUI;
    platform::ObjectRef console;
    // The wall's own sound source, playing `save`.
    platform::AudioSource* audiosource = nullptr;
    // The latest save line, without its colour tags.
    std::string message;
    // The latest pedestrian that entered.
    platform::ObjectRef enemy;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace crossing
