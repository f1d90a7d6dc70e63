#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

// The building blocks the game's sounds are made of: oscillators, noise, envelopes,
// filters and mixing, on float signals at the clip sample rate with full scale at ±1.
namespace crossing::platform::synth {

inline constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
inline constexpr float kTwoPi = 6.28318530717958647692f;

using Signal = std::vector<float>;

// Whole samples in that many seconds (never negative).
std::size_t Samples(float seconds);
// Frequency of a MIDI note number (69 is A 440 Hz).
float MidiHz(float note);

// Seeded white noise and uniform numbers: the same seed gives the same sequence.
class Noise {
public:
    explicit Noise(std::uint32_t seed);

    // Uniform in [-1, 1).
    float Next();
    // Uniform in [0, 1).
    float Uniform();
    float Range(float low, float high) { return low + (high - low) * Uniform(); }
    // Uniform integer in [0, count); 0 when count is not positive.
    int Pick(int count);

private:
    std::uint32_t state_ = 1;
};

// A phase in cycles, [0, 1), advanced by a frequency that may change every sample.
class Phase {
public:
    explicit Phase(float start = 0.0f) : value_(start) {}
    float Value() const { return value_; }
    // The phase step of that frequency, in cycles per sample.
    static float Step(float hz) { return hz * (1.0f / kRate); }
    // Moves on by one sample and answers the phase before the move.
    float Advance(float hz);

private:
    float value_ = 0.0f;
};

// Waves of a phase in cycles; Sine takes any phase, the others one in [0, 1).
float Sine(float phase);
float Triangle(float phase);
// Band-limited (PolyBLEP) saw and pulse for a phase step of `step` cycles per sample,
// so high notes do not alias into hiss.
float Saw(float phase, float step);
float Pulse(float phase, float step, float width);

// An exponential fall at one multiplication a sample: 1 at first, 1/e after `seconds`.
// A time that is not positive never falls.
class Decay {
public:
    explicit Decay(float seconds);
    float Next() {
        const float level = level_;
        level_ *= factor_;
        return level;
    }

private:
    float factor_ = 1.0f;
    float level_ = 1.0f;
};

// Rises linearly over `attack` seconds, then falls exponentially with time constant `decay`.
float Strike(float t, float attack, float decay);
// Rises over `attack`, holds until `length`, then falls linearly to zero over `release`.
float Gate(float t, float attack, float length, float release);

// One-pole low-pass: a gentle slope, cheap enough to run on every note.
class LowPass {
public:
    explicit LowPass(float hz) { SetCutoff(hz); }
    void SetCutoff(float hz);
    float Process(float x) { return state_ += coefficient_ * (x - state_); }

private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

// One-pole high-pass (the input minus its low-passed self).
class HighPass {
public:
    explicit HighPass(float hz) : low_(hz) {}
    void SetCutoff(float hz) { low_.SetCutoff(hz); }
    float Process(float x) { return x - low_.Process(x); }

private:
    LowPass low_;
};

// Resonant band-pass (biquad, 0 dB at its centre) for formants and crackle.
class BandPass {
public:
    BandPass(float hz, float q) { Tune(hz, q); }
    // Retunes without losing the state, so a formant can glide.
    void Tune(float hz, float q);
    float Process(float x);

private:
    float b0_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

// Adds `in` × gain into `out` from sample `at`. With wrap, what runs past the end comes
// back in at the start, so a loop's last notes ring on into its first bar.
void MixInto(Signal& out, const Signal& in, std::size_t at, float gain = 1.0f, bool wrap = false);
// A loop of `length` samples from a signal rendered `fade` samples longer: the extra tail
// is crossfaded (equal power) over the head, so the end runs on into the start.
Signal FoldLoop(const Signal& rendered, std::size_t length, std::size_t fade);
// Fades the last `seconds` out linearly, so a clip never ends on a click.
void FadeOut(Signal& signal, float seconds);
// Scales the signal so its largest magnitude is `peak` (a silent signal stays silent).
void Normalise(Signal& signal, float peak);
float Peak(const Signal& signal);

// The signal as 16-bit PCM, clamped to full scale.
std::vector<std::int16_t> ToPcm(const Signal& signal);
// Two signals of one length as interleaved stereo PCM, likewise.
std::vector<std::int16_t> ToStereoPcm(const Signal& left, const Signal& right);
// The signal as a clip at the clip rate.
ClipRef ToClip(std::string name, const Signal& signal);
// Two signals of one length as a stereo clip.
ClipRef ToStereoClip(std::string name, const Signal& left, const Signal& right);
// A clip of `frames` frames whose samples `make` renders only when they are first needed.
ClipRef LazyClip(std::string name, std::size_t frames, int channels, MakeSamples make);

}  // namespace crossing::platform::synth
