#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing::platform {
class AudioSource;
}  // namespace crossing::platform

namespace crossing {

// Plays its object's sound once, at the positional effects volume, when the object appears.
class ExplosionSound : public platform::Behaviour {
public:
    platform::AudioSource* audiosource = nullptr;

    void Start() override;
};

}  // namespace crossing
