#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace crossing::platform {

// Makes a clip's interleaved samples.
using MakeSamples = std::function<std::vector<std::int16_t>()>;

// 16-bit PCM made by our own code, mono or stereo (left and right interleaved). Clips are
// shared, never copied. A clip may be made lazily: its length is known at once and its
// samples are made the first time they are asked for, so a run that only needs lengths (the
// silent device's bookkeeping) never makes them.
class AudioClip {
public:
    static constexpr int kSampleRate = 22050;

    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate = kSampleRate, int channels = 1);
    // A lazy clip of `frames` frames; `make` must answer frames × channels samples.
    AudioClip(std::string name, std::size_t frames, int channels, MakeSamples make, int sampleRate = kSampleRate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A clip of that length holding silence.
    static std::shared_ptr<const AudioClip> Silent(const std::string& name, float seconds);

    const std::string& Name() const { return name_; }
    float Length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    // Samples per channel.
    std::size_t Frames() const { return frames_; }
    // Made on the first call, on whichever thread asks first; other callers wait for them.
    const std::vector<std::int16_t>& Samples() const;
    // The samples made afresh and handed over, not kept (a copy for a clip made ready).
    std::vector<std::int16_t> Render() const;
    // True once the samples are kept, so tests can tell a run that never needed them.
    bool Made() const;
    int SampleRate() const { return sampleRate_; }
    // 1 or 2; a stereo clip plays as it is, never placed in the world.
    int Channels() const { return channels_; }

private:
    std::string name_;
    std::size_t frames_ = 0;
    int sampleRate_ = kSampleRate;
    int channels_ = 1;
    MakeSamples make_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_ = false;
    mutable std::vector<std::int16_t> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace crossing::platform
