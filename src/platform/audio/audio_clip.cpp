/*
 * Holds a sound's samples either from construction or behind a function that makes them. Samples
 * runs that function under a once flag and keeps the result, while Render runs it anew and keeps
 * nothing.
 */
#include "platform/audio/audio_clip.h"

#include <cassert>

namespace crossing::platform {

// Frames count one sample for each channel: 44100 samples in 2 channels are 22050 frames, so
// channels must not be 0.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels)
    : name_(std::move(name)),
      frames_(samples.size() / static_cast<std::size_t>(channels)),
      sampleRate_(sampleRate),
      channels_(channels),
      made_(true),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, std::size_t frames, int channels, MakeSamples make, int sampleRate)
    : name_(std::move(name)), frames_(frames), sampleRate_(sampleRate), channels_(channels), make_(std::move(make)) {}

std::shared_ptr<const AudioClip> AudioClip::Silent(const std::string& name, float seconds) {
    const auto count = static_cast<std::size_t>(seconds * static_cast<float>(kSampleRate));
    return std::make_shared<AudioClip>(name, std::vector<std::int16_t>(count, 0));
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    std::call_once(once_, [this] {
        // The samples were handed over at construction, so there is nothing to make.
        if (!make_) return;
        samples_ = make_();
        assert(samples_.size() == frames_ * static_cast<std::size_t>(channels_) && "a lazy clip keeps its length");
        made_ = true;
    });
    return samples_;
}

std::vector<std::int16_t> AudioClip::Render() const { return make_ ? make_() : samples_; }

bool AudioClip::Made() const { return made_; }

}  // namespace crossing::platform
