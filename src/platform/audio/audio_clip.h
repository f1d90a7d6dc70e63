#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace crossing::platform {

// 16-bit PCM made by our own code, mono or stereo (left and right interleaved). Clips are
// shared, never copied.
class AudioClip {
public:
    static constexpr int kSampleRate = 22050;

    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate = kSampleRate, int channels = 1)
        : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels) {}

    // A clip of that length holding silence.
    static std::shared_ptr<const AudioClip> Silent(const std::string& name, float seconds);

    const std::string& Name() const { return name_; }
    float Length() const {
        return static_cast<float>(samples_.size() / static_cast<std::size_t>(channels_)) / static_cast<float>(sampleRate_);
    }
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    int SampleRate() const { return sampleRate_; }
    // 1 or 2; a stereo clip plays as it is, never placed in the world.
    int Channels() const { return channels_; }

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int sampleRate_ = kSampleRate;
    int channels_ = 1;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace crossing::platform
