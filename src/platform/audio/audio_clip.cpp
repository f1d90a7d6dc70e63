#include "platform/audio/audio_clip.h"

namespace crossing::platform {

std::shared_ptr<const AudioClip> AudioClip::Silent(const std::string& name, float seconds) {
    const auto count = static_cast<std::size_t>(seconds * static_cast<float>(kSampleRate));
    return std::make_shared<AudioClip>(name, std::vector<std::int16_t>(count, 0));
}

}  // namespace crossing::platform
