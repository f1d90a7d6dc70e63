/*
 * Keeps a source's playing state by the scene's clock alone: Play stamps the start, and IsPlaying
 * compares the time since with the clip's length, so nothing has to signal the end of a clip.
 */
#include "platform/audio/audio_source.h"

#include "platform/runtime/component_list.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

void AudioSource::OnAttach() { GetScene().Shared<ComponentList<AudioSource>>().Add(*this); }

void AudioSource::OnRemove() {
    Stop();
    GetScene().Shared<ComponentList<AudioSource>>().Remove(*this);
}

void AudioSource::Play() {
    // Without a clip the source stays stopped, though the call still counts in playCount_.
    playing_ = clip != nullptr;
    startedAt_ = GetScene().time.time;
    ++playCount_;
}

float AudioSource::PlayTime() const { return static_cast<float>(GetScene().time.time - startedAt_); }

bool AudioSource::IsPlaying() const {
    if (!playing_ || clip == nullptr) return false;
    return loop || PlayTime() < clip->Length();
}

}  // namespace crossing::platform
