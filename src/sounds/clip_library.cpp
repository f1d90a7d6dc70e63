/*
 * Renders the effects, chimes and street ambience from oscillators, noise and filters instead of
 * loading recordings. The Synthesise functions end in LazyClip, which takes a name, a frame count,
 * a channel count and a lambda that mixes float signals, scales them to a chosen peak and converts
 * them to PCM. The lambdas capture by value, so they do not lean on the caller's locals. Noise is
 * created from the seed inside the lambda, and the order of draws is part of the sound: moving or
 * adding one changes what follows.
 */
#include "sounds/clip_library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/synth.h"

namespace crossing::sounds {

using namespace platform::synth;

namespace {

constexpr float kEffectPeak = 0.9f;

// Short bursts of band-passed noise, the grit of breaking things.
void AddCrackle(Signal& signal, Noise& noise, int grains, float from, float spread, float gain) {
    for (int g = 0; g < grains; ++g) {
        const float u = noise.Uniform();
        // Squaring the draw crowds the grains towards the start: u of 0.5 lands a quarter of the
        // way into the spread.
        const float start = from + spread * u * u;
        const float length = noise.Range(0.004f, 0.014f);
        const float level = gain * noise.Range(0.4f, 1.0f) * std::exp(-(start - from) / (0.6f * spread));
        BandPass band(noise.Range(1400.0f, 4200.0f), 2.5f);
        const std::size_t at = Samples(start);
        const std::size_t count = Samples(length);
        for (std::size_t j = 0; j < count && at + j < signal.size(); ++j) {
            const float t = static_cast<float>(j) / kRate;
            // Added to what is already there, so callers run this after the loop that assigns the
            // samples.
            signal[at + j] += 3.0f * level * band.Process(noise.Next()) * Strike(t, 0.0005f, length / 3.0f);
        }
    }
}

struct ChimeNote {
    float at = 0.0f;    // seconds from the start
    float note = 0.0f;  // MIDI note
    float decay = 0.3f;
    float gain = 1.0f;
};

// The chimes differ only in their notes and in the overtone that colours them.
struct Chime {
    const char* name = "";
    float seconds = 1.0f;
    float overtone = 2.0f;  // ratio of the overtone to the note
    std::vector<ChimeNote> notes;
};

ClipRef SynthesiseChime(const Chime& chime) {
    const std::size_t frames = Samples(chime.seconds);
    return LazyClip(chime.name, frames, 1, [chime, frames] {
        Signal signal(frames);
        const std::size_t attack = Samples(0.003f);
        for (const ChimeNote& n : chime.notes) {
            const float hz = MidiHz(n.note);
            Phase fundamental, octave, overtone;
            // The octave fades in half the note's time and the overtone in a fifth, so the strike
            // is bright and the tail close to a pure tone.
            Decay body(n.decay), octaveFall(0.5f * n.decay), overtoneFall(0.2f * n.decay);
            const std::size_t from = Samples(n.at);
            // Nine time constants on, a note is below what 16 bits can hold.
            const std::size_t to = std::min(signal.size(), from + attack + Samples(9.0f * n.decay));
            for (std::size_t i = from; i < to; ++i) {
                const std::size_t j = i - from;
                // The ramp starts at zero to avoid a click. The body's decay is not advanced until
                // the ramp ends, so it begins from its top; the two upper partials fall from the
                // first sample.
                const float level = j < attack ? static_cast<float>(j) / static_cast<float>(attack) : body.Next();
                const float ring = Sine(fundamental.Advance(hz)) +
                                   0.3f * Sine(octave.Advance(2.0f * hz)) * octaveFall.Next() +
                                   0.25f * Sine(overtone.Advance(chime.overtone * hz)) * overtoneFall.Next();
                signal[i] += n.gain * ring * level;
            }
        }
        // Notes can still be ringing here: the last save note has had 0.69 s of a 0.35 s decay and
        // stands at about 14 per cent, which would click if cut off.
        FadeOut(signal, 0.08f);
        Normalise(signal, kEffectPeak);
        return ToPcm(signal);
    });
}

}  // namespace

// Two horns a major third apart sounding together, buzzy and a little unsteady.
ClipRef SynthesiseHorn() {
    const float length = 0.62f;
    const float release = 0.06f;
    return LazyClip("horn", Samples(length + release), 1, [length, release] {
        Signal signal(Samples(length + release));
        Phase low, high;
        LowPass tone(2400.0f);
        HighPass body(180.0f);
        for (std::size_t i = 0; i < signal.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // Both notes share one wobble of 0.4 per cent, about 1.7 Hz on the lower, so their
            // ratio of 1.26 holds.
            const float wobble = 1.0f + 0.004f * Sine(5.5f * t);
            const float lowHz = 415.0f * wobble;
            const float highHz = 523.0f * wobble;
            const float buzz = Pulse(low.Advance(lowHz), Phase::Step(lowHz), 0.4f) +
                               0.8f * Pulse(high.Advance(highHz), Phase::Step(highHz), 0.4f);
            // The gate comes after the soft clip, which would otherwise flatten the attack and
            // release.
            signal[i] = std::tanh(0.8f * body.Process(tone.Process(buzz))) * Gate(t, 0.012f, length, release);
        }
        // Nearly square, so it sounds loud at a lower peak than the other effects.
        Normalise(signal, 0.7f);
        return ToPcm(signal);
    });
}

// A falling low thud with a noisy thump under it, then the crunch.
ClipRef SynthesiseImpact(std::uint32_t seed) {
    const float length = 0.7f;
    return LazyClip("impact", Samples(length), 1, [length, seed] {
        Noise noise(seed);
        Signal signal(Samples(length));
        Phase thud;
        LowPass thump(350.0f);
        for (std::size_t i = 0; i < signal.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // Falls from 120 Hz towards 40 Hz and is near 69 Hz after 0.05 s. The phase
            // accumulates, so a changing pitch leaves no jump in the wave.
            const float hz = 40.0f + 80.0f * std::exp(-t / 0.05f);
            signal[i] = 0.9f * Sine(thud.Advance(hz)) * Strike(t, 0.002f, 0.11f) +
                        2.0f * thump.Process(noise.Next()) * Strike(t, 0.001f, 0.04f);
        }
        AddCrackle(signal, noise, 28, 0.01f, 0.42f, 0.5f);
        FadeOut(signal, 0.05f);
        Normalise(signal, kEffectPeak);
        return ToPcm(signal);
    });
}

// A short cry: a falling, shaking pulse through vowel formants that close from "ah" to "oh".
ClipRef SynthesiseVoice(std::uint32_t seed) {
    const float length = 0.75f;
    return LazyClip("voice", Samples(length), 1, [length, seed] {
        Noise noise(seed);
        Signal signal(Samples(length));
        Phase glottis;
        BandPass first(800.0f, 6.0f), second(1150.0f, 9.0f), third(2800.0f, 12.0f);
        float jitter = 0.0f;
        for (std::size_t i = 0; i < signal.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float progress = t / length;
            // Jitter and formants are refreshed every 32 samples, which spares retuning the
            // filters at each one. The first refresh comes at sample 0, so the second formant
            // starts from 1200 Hz, not the 1150 it was built with.
            if (i % 32 == 0) {
                jitter = noise.Range(-0.012f, 0.012f);
                first.Tune(800.0f - 300.0f * progress, 6.0f);
                second.Tune(1200.0f - 350.0f * progress, 9.0f);
            }
            // The pitch drops from 430 Hz to about 224 Hz by the end, before the 3 per cent shake
            // and the jitter.
            const float hz = 430.0f * std::exp(-0.65f * progress) * (1.0f + 0.03f * Sine(6.5f * t) + jitter);
            const float source = Saw(glottis.Advance(hz), Phase::Step(hz)) + 0.15f * noise.Next();
            const float vowel = first.Process(source) + 0.7f * second.Process(source) + 0.3f * third.Process(source);
            // The two lengths add up to the whole clip, so the cry closes at its end without a
            // separate fade.
            signal[i] = vowel * Gate(t, 0.03f, 0.55f * length, 0.45f * length);
        }
        Normalise(signal, kEffectPeak);
        return ToPcm(signal);
    });
}

// A low thump felt more than heard, a boom that sinks, a roar whose brightness dies away,
// and a long rumbling tail; driven hard into a soft clip so it stays loud for its first
// half second, which is what gives it weight beside the music.
ClipRef SynthesiseExplosion(std::uint32_t seed) {
    const float length = 3.6f;
    return LazyClip("explosion", Samples(length), 1, [length, seed] {
        Noise noise(seed);
        Signal signal(Samples(length));
        Phase thump, boom;
        LowPass roar(5000.0f);
        LowPass rumble(120.0f);
        LowPass rumbleDeep(120.0f);
        for (std::size_t i = 0; i < signal.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The thump drops quickly from 108 towards 38 Hz, the boom more slowly from 78 towards
            // 28 Hz.
            const float thumpHz = 38.0f + 70.0f * std::exp(-t / 0.04f);
            const float boomHz = 28.0f + 50.0f * std::exp(-t / 0.25f);
            if (i % 16 == 0) roar.SetCutoff(250.0f + 4500.0f * std::exp(-t / 0.35f));
            // One draw feeds both roar and rumble; the rumble passes two low-pass filters in a row
            // for a steeper cut.
            const float n = noise.Next();
            signal[i] = 1.2f * Sine(thump.Advance(thumpHz)) * Strike(t, 0.003f, 0.22f) +
                        0.8f * Sine(boom.Advance(boomHz)) * Strike(t, 0.004f, 0.9f) +
                        0.9f * roar.Process(n) * Strike(t, 0.002f, 0.45f) +
                        7.0f * rumbleDeep.Process(rumble.Process(n)) * Strike(t, 0.01f, 1.6f);
        }
        AddCrackle(signal, noise, 22, 0.02f, 0.9f, 0.3f);
        // Lifts quiet parts more than loud ones: 0.1 becomes 0.22 while 1 becomes 0.98. The fade
        // follows, since driving it would flatten it.
        for (float& x : signal) x = std::tanh(2.2f * x);
        FadeOut(signal, 0.4f);
        Normalise(signal, kEffectPeak);
        return ToPcm(signal);
    });
}

// The notes climb an E major chord to the E an octave up. The overtone at 2.76 lies between whole
// multiples, which gives a metallic ring.
ClipRef SynthesiseSaveChime() {
    return SynthesiseChime({"save",
                            0.9f,
                            2.76f,
                            {{0.0f, 76.0f, 0.3f, 1.0f},
                             {0.07f, 80.0f, 0.3f, 0.9f},
                             {0.14f, 83.0f, 0.3f, 0.9f},
                             {0.21f, 88.0f, 0.35f, 0.8f}}});
}

// Two notes a fifth apart; an overtone of 4 is two octaves up, so it blends with the note.
ClipRef SynthesisePassChime() {
    return SynthesiseChime({"pass", 0.8f, 4.0f, {{0.0f, 79.0f, 0.22f, 1.0f}, {0.1f, 86.0f, 0.3f, 0.9f}}});
}

// A C major chord climbs note by note, then sounds whole at 0.42 s. The chord notes have half the
// gain because four of them add up.
ClipRef SynthesiseLevelUpChime() {
    return SynthesiseChime({"level_up",
                            1.5f,
                            2.76f,
                            {{0.0f, 72.0f, 0.25f, 1.0f},
                             {0.09f, 76.0f, 0.25f, 1.0f},
                             {0.18f, 79.0f, 0.25f, 1.0f},
                             {0.27f, 84.0f, 0.3f, 1.0f},
                             {0.42f, 72.0f, 0.6f, 0.5f},
                             {0.42f, 76.0f, 0.6f, 0.5f},
                             {0.42f, 79.0f, 0.6f, 0.5f},
                             {0.42f, 84.0f, 0.6f, 0.5f}}});
}

// Rendered a little longer than the loop; the extra tail is crossfaded over the head.
// Birds keep clear of that seam so none is heard cut in half. Each side has its own
// noise, and passing traffic sweeps from one side to the other, so the bed has width.
ClipRef SynthesiseStreetAmbience(std::uint32_t seed) {
    const float seconds = 12.0f;
    const std::size_t loop = Samples(seconds);
    return LazyClip("street_ambience", loop, 2, [seconds, loop, seed] {
        Noise noise(seed);
        const float fade = 0.75f;
        std::array<Signal, 2> sides{Signal(loop + Samples(fade)), Signal(loop + Samples(fade))};

        struct Pass {
            float at = 0.0f;
            float width = 1.0f;
            float direction = 1.0f;
        };
        constexpr std::size_t kPasses = 7;
        std::array<Pass, kPasses> passes{};
        // Drawn once before the sides are rendered, so both hear the same vehicles at the same
        // moments.
        for (Pass& p : passes) {
            p.at = noise.Range(0.0f, seconds + fade);
            p.width = noise.Range(1.2f, 3.0f);
            p.direction = noise.Uniform() < 0.5f ? -1.0f : 1.0f;
        }
        for (std::size_t side = 0; side < sides.size(); ++side) {
            // Seeds that differ by 1 give each side its own noise, and the shared generator stays
            // untouched for the birds.
            Noise grain(seed * 2654435761u + static_cast<std::uint32_t>(side) + 1u);
            LowPass rumble(220.0f), rumbleDeep(220.0f);
            BandPass tyres(900.0f, 0.7f);
            const float toward = side == 0 ? -1.0f : 1.0f;
            float swell = 0.0f;
            Signal& out = sides[side];
            for (std::size_t i = 0; i < out.size(); ++i) {
                const float t = static_cast<float>(i) / kRate;
                // The swells change slowly enough to be worked out every 32 samples.
                if (i % 32 == 0) {
                    swell = 0.0f;
                    for (const Pass& p : passes) {
                        // d counts widths from the moment of passing: the bell is 1 at 0 and 0.37
                        // one width away, while the pan crosses over. The square roots keep the
                        // summed power of both sides constant, 0.71 each at the centre.
                        const float d = (t - p.at) / p.width;
                        const float pan = std::clamp(d * p.direction, -1.0f, 1.0f);
                        swell += std::exp(-d * d) * std::sqrt(0.5f * (1.0f + toward * pan));
                    }
                }
                const float n = grain.Next();
                // Swell scales the tyre noise twice, so the hiss all but vanishes between vehicles
                // while a 0.35 floor of rumble stays.
                out[i] = (0.35f + 0.65f * swell) *
                         (6.0f * rumbleDeep.Process(rumble.Process(n)) + 0.25f * swell * tyres.Process(n));
            }
        }

        for (int bird = 0; bird < 6; ++bird) {
            // The latest start is 11 s; a fourth call 0.39 s on, lasting 0.09 s, ends by 11.48 s.
            // That stays inside the buffer, so the writes below need no bounds check.
            const float start = noise.Range(fade + 0.3f, seconds - 1.0f);
            const float pitch = noise.Range(2800.0f, 4200.0f);
            const bool rising = noise.Uniform() < 0.5f;
            const int calls = 2 + noise.Pick(3);
            const float pan = noise.Range(-0.9f, 0.9f);
            for (int c = 0; c < calls; ++c) {
                const float length = noise.Range(0.04f, 0.09f);
                const std::size_t at = Samples(start + 0.13f * static_cast<float>(c));
                Phase voice;
                for (std::size_t j = 0; j < Samples(length); ++j) {
                    const float t = static_cast<float>(j) / kRate;
                    const float sweep = rising ? t / length : 1.0f - t / length;
                    const float hz = pitch * (1.0f + 0.3f * sweep);
                    const float call = 0.06f * Sine(voice.Advance(hz)) * Gate(t, 0.008f, 0.6f * length, 0.4f * length);
                    sides[0][at + j] += call * std::sqrt(0.5f * (1.0f - pan));
                    sides[1][at + j] += call * std::sqrt(0.5f * (1.0f + pan));
                }
            }
        }

        Signal left = FoldLoop(sides[0], loop, Samples(fade));
        Signal right = FoldLoop(sides[1], loop, Samples(fade));
        // A bed under the music, not over it.
        const float peak = std::max(Peak(left), Peak(right));
        // Both sides share one factor, so the balance holds: peaks of 1.5 and 1.2 become 0.45 and
        // 0.36. The peak is measured after folding, which changes the samples.
        for (Signal* s : {&left, &right})
            for (float& x : *s) x *= 0.45f / peak;
        return ToStereoPcm(left, right);
    });
}

}  // namespace crossing::sounds
