#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/runtime/component.h"

namespace crossing::platform {

// A sound source on an object. Without a sound device it keeps the same bookkeeping:
// a source is playing for its clip's length of scaled game time, or for ever when looping.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(ClipRef clip, bool loop = false, bool spatial = false)
        : clip(std::move(clip)), loop(loop), spatial(spatial) {}

    ClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    // Positional (3D effects) or plain (interface sounds, music).
    bool spatial = false;
    bool mute = false;

    // Plays the clip from its beginning.
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const;
    // Seconds since Play, on the scaled clock.
    float PlayTime() const;
    // How many times Play was called, so tests can tell a restart from a track going on.
    int PlayCount() const { return playCount_; }

    // Listed in the scene's ComponentList<AudioSource> while attached, so the sound
    // device's pass each frame costs what the sources number.
    void OnAttach() override;
    void OnRemove() override;

private:
    bool playing_ = false;
    double startedAt_ = 0.0;
    int playCount_ = 0;
};

}  // namespace crossing::platform
