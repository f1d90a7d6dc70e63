#pragma once

#include <array>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/runtime/behaviour.h"
#include "settings/sound_volume.h"

namespace crossing {

namespace platform {
class AudioSource;
}

// A pooled sound service on the object tagged "SoundManager": one looping music channel,
// four effect channels and four voice channels. It never cuts a playing sound short,
// except that music is replaced when another track is asked for.
class SoundManager : public platform::Behaviour {
public:
    static constexpr int kPoolSize = 4;

    // The scene's manager, searched for again when the remembered one is gone; nullptr,
    // with a line on the developer log, when the scene has none.
    static SoundManager* Instance(platform::Scene& scene);

    SoundVolume volume;
    // The channels: sources on the manager's own object, made in Awake.
    platform::AudioSource* BGMsource = nullptr;
    std::array<platform::AudioSource*, kPoolSize> SEsources{};
    std::array<platform::AudioSource*, kPoolSize> VoiceSources{};
    // Clip lists, set by the scene.
    std::vector<platform::ClipRef> BGM;
    std::vector<platform::ClipRef> SE;
    std::vector<platform::ClipRef> Voice;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    const platform::OperationTable& Operations() const override;

    void PlayBGM(int index);
    void StopBGM();
    // The position object's world position is read when the call runs.
    void PlaySE(int index, const platform::Object& position);
    void StopSE();
    void PlayVoice(int index, const platform::Object& position);
    // Voice channel 0 only, and only when it is free.
    void PlayVoicePlayer(int index, const platform::Object& position);
    void StopVoice();

private:
    void MoveTo(const platform::Object& position);
};

}  // namespace crossing
