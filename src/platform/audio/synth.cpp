/*
 * Turns arithmetic into sound: oscillators, noise, envelopes and filters are worked out one sample
 * at a time into float signals, which are then mixed, faded, scaled to a peak and converted to
 * 16-bit clips. The waveform functions hold no state and take a phase counted in cycles, while the
 * phase counter, noise and band-pass carry state from call to call, so a sound must step them once
 * per sample, in order. Mixing may pass full scale, because clamping waits until the PCM
 * conversion.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace crossing::platform::synth {

namespace {

// The correction that rounds off a saw or pulse edge over one sample on either side.
float PolyBlep(float t, float step) {
    // With a step of 0.01, a phase of 0.005 gives -0.25 and 0.995 gives +0.25; further than one
    // step from the edge it gives 0.
    if (t < step) {
        t /= step;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - step) {
        t = (t - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// What is left of x past its whole cycles, in [0, 1); cheaper than std::floor.
float Fraction(float x) {
    // The cast truncates toward zero, so -0.25 stays -0.25 here and needs the 1 added below to
    // become 0.75.
    const float f = x - static_cast<float>(static_cast<long long>(x));
    return f < 0.0f ? f + 1.0f : f;
}

}  // namespace

std::size_t Samples(float seconds) {
    return seconds > 0.0f ? static_cast<std::size_t>(std::lround(seconds * kRate)) : 0;
}

float MidiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

Noise::Noise(std::uint32_t seed) : state_(seed * 0x9E3779B9u + 0x6D2B79F5u) {
    // Shifts and xors can never leave zero, so a zero state would give the same number for ever.
    if (state_ == 0) state_ = 1;
}

float Noise::Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

float Noise::Next() { return Uniform() * 2.0f - 1.0f; }

int Noise::Pick(int count) {
    if (count <= 0) return 0;
    // The float product can round up to count itself, hence the cap.
    return std::min(count - 1, static_cast<int>(Uniform() * static_cast<float>(count)));
}

float Phase::Advance(float hz) {
    const float before = value_;
    value_ += Step(hz);
    // Keeping the remainder, 1.03 becoming 0.03, holds the pitch; resetting to 0 would stretch the
    // cycle.
    if (value_ >= 1.0f) value_ = Fraction(value_);
    return before;
}

// A polynomial rather than std::sin: synthesis calls it millions of times at start-up, and
// its error (below 3e-5) is far under what 16-bit samples can hold.
float Sine(float phase) {
    float q = Fraction(phase);
    const float sign = q < 0.5f ? 1.0f : -1.0f;
    // The second half-cycle is the first with its sign flipped: phase 0.75 folds to 0.25, where y
    // is 0, and gives -1.
    if (q >= 0.5f) q -= 0.5f;
    // sin(2 pi q) = cos(y) with y in [-pi/2, pi/2).
    const float y = kTwoPi * q - 0.25f * kTwoPi;
    const float y2 = y * y;
    return sign * (1.0f + y2 * (-1.0f / 2.0f + y2 * (1.0f / 24.0f + y2 * (-1.0f / 720.0f + y2 * (1.0f / 40320.0f)))));
}

float Triangle(float phase) { return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase; }

float Saw(float phase, float step) { return 2.0f * phase - 1.0f - PolyBlep(phase, step); }

float Pulse(float phase, float step, float width) {
    // Phase since the falling edge, wrapped: at width 0.25, phase 0.1 gives 0.85. The rise at
    // phase 0 adds its correction and the fall subtracts its own.
    float fall = phase - width;
    if (fall < 0.0f) fall += 1.0f;
    return (phase < width ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(fall, step);
}

// Multiplying by this once per sample brings a level to 1/e after the given seconds; a factor of 1
// holds it.
Decay::Decay(float seconds) : factor_(seconds > 0.0f ? std::exp(-1.0f / (seconds * kRate)) : 1.0f) {}

float Strike(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float Gate(float t, float attack, float length, float release) {
    if (t < 0.0f) return 0.0f;
    const auto rise = [attack](float at) { return attack > 0.0f ? std::min(1.0f, at / attack) : 1.0f; };
    if (t <= length) return rise(t);
    if (release <= 0.0f) return 0.0f;
    // Release starts from the level the attack reached, so a note of 0.01 s with a 0.02 s attack
    // falls from 0.5 without a jump.
    return rise(length) * std::max(0.0f, 1.0f - (t - length) / release);
}

void LowPass::SetCutoff(float hz) {
    const float clamped = std::clamp(hz, 1.0f, kRate * 0.49f);
    coefficient_ = 1.0f - std::exp(-kTwoPi * clamped / kRate);
}

void BandPass::Tune(float hz, float q) {
    const float w0 = kTwoPi * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate;
    const float alpha = std::sin(w0) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0f * std::cos(w0) / a0;
    a2_ = (1.0f - alpha) / a0;
}

float BandPass::Process(float x) {
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must move along before the newer one overwrites it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void MixInto(Signal& out, const Signal& in, std::size_t at, float gain, bool wrap) {
    // An empty output would make the modulo divide by zero. When wrapping, 5 samples laid at 8 in
    // a loop of 10 land on 8, 9, 0, 1 and 2.
    if (out.empty()) return;
    if (wrap) at %= out.size();
    std::size_t i = 0;
    for (std::size_t o = at; i < in.size() && o < out.size(); ++i, ++o) out[o] += gain * in[i];
    if (!wrap) return;
    while (i < in.size())
        for (std::size_t o = 0; i < in.size() && o < out.size(); ++i, ++o) out[o] += gain * in[i];
}

Signal FoldLoop(const Signal& rendered, std::size_t length, std::size_t fade) {
    assert(fade <= length && rendered.size() >= length + fade);
    Signal loop(rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(length));
    // The samples just past the loop's end continue its last one, so they are blended into the
    // start; sine and cosine weights keep the summed power steady.
    for (std::size_t i = 0; i < fade; ++i) {
        const float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade) * (kTwoPi / 4.0f);
        loop[i] = rendered[i] * std::sin(a) + rendered[length + i] * std::cos(a);
    }
    return loop;
}

void FadeOut(Signal& signal, float seconds) {
    const std::size_t count = std::min(Samples(seconds), signal.size());
    const std::size_t from = signal.size() - count;
    for (std::size_t i = 0; i < count; ++i)
        signal[from + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(count);
}

float Peak(const Signal& signal) {
    float peak = 0.0f;
    for (float x : signal) peak = std::max(peak, std::fabs(x));
    return peak;
}

void Normalise(Signal& signal, float peak) {
    const float current = Peak(signal);
    if (current <= 0.0f) return;
    const float scale = peak / current;
    for (float& x : signal) x *= scale;
}

namespace {

std::int16_t Pcm(float x) {
    const float scaled = std::clamp(x, -1.0f, 1.0f) * 32767.0f;
    // The cast drops the fraction, so half a unit away from zero is added first to round to
    // nearest.
    return static_cast<std::int16_t>(scaled + (scaled < 0.0f ? -0.5f : 0.5f));
}

}  // namespace

std::vector<std::int16_t> ToPcm(const Signal& signal) {
    std::vector<std::int16_t> samples(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) samples[i] = Pcm(signal[i]);
    return samples;
}

std::vector<std::int16_t> ToStereoPcm(const Signal& left, const Signal& right) {
    assert(left.size() == right.size() && "both channels have one length");
    std::vector<std::int16_t> samples(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        samples[2 * i] = Pcm(left[i]);
        samples[2 * i + 1] = Pcm(right[i]);
    }
    return samples;
}

ClipRef ToClip(std::string name, const Signal& signal) {
    return std::make_shared<AudioClip>(std::move(name), ToPcm(signal));
}

ClipRef ToStereoClip(std::string name, const Signal& left, const Signal& right) {
    return std::make_shared<AudioClip>(std::move(name), ToStereoPcm(left, right), AudioClip::kSampleRate, 2);
}

ClipRef LazyClip(std::string name, std::size_t frames, int channels, MakeSamples make) {
    // The maker is passed on uncalled, so the caller must give the length in frames up front.
    return std::make_shared<AudioClip>(std::move(name), frames, channels, std::move(make));
}

}  // namespace crossing::platform::synth
