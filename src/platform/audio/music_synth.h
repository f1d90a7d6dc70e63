#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"

// Music sequenced from a style and seeds: a melody composed over the style's chords, its
// bassline, chords and drums, mixed into a seamless loop.
namespace crossing::platform::music {

inline constexpr int kStepsPerBar = 16;
inline constexpr int kBarsPerSection = 4;

enum class Wave { kSine, kTriangle, kSaw, kPulse };

struct Instrument {
    Wave wave = Wave::kTriangle;
    float width = 0.5f;      // of a pulse
    float cutoff = 8000.0f;  // low-pass, Hz
    float attack = 0.005f;
    float decay = 0.0f;  // time constant of the fall while held; 0 holds the level
    float release = 0.05f;
    float gain = 0.2f;
};

// Semitones above the tonic of each scale degree.
using Scale = std::array<int, 7>;
// The scale degree of each bar's chord in a section.
using Progression = std::array<int, kBarsPerSection>;

inline constexpr Scale kMajor{0, 2, 4, 5, 7, 9, 11};
inline constexpr Scale kMinor{0, 2, 3, 5, 7, 8, 10};
inline constexpr Scale kDorian{0, 2, 3, 5, 7, 9, 10};

// Everything one piece differs from another in. Patterns have sixteen steps to the bar
// (a step a pattern does not reach is a rest). Drums: 'x' a hit, 'o' a soft one. Bass:
// 'r' the chord's root, 'f' its fifth, 'o' the octave above; a bass note lasts until the
// next one.
struct Style {
    std::string name;  // of the clip
    float bpm = 120.0f;
    std::string form = "A";  // sections of four bars: 'A' on the verse chords, 'B' on the bridge
    int key = 72;            // MIDI note of the tonic in the melody's octave
    Scale scale = kMajor;
    Progression verse{};
    Progression bridge{};
    std::string kick;
    std::string snare;
    std::string hat;
    std::string bass;
    float swing = 0.0f;    // off-beat sixteenths come this many steps late
    float density = 0.5f;  // how busy the melody is, 0 to 1
    Instrument lead;
    Instrument bassline;
    Instrument pad;
};

// What the random parts are drawn from: the melody, and the noise of the drums.
struct Seeds {
    std::uint32_t melody = 1;
    std::uint32_t drums = 1;
};

// A seamless loop of the style's form: its length is known at once, its samples are made
// when first asked for. The same style and seeds give the same samples.
ClipRef SynthesiseMusic(const Style& style, Seeds seeds);

}  // namespace crossing::platform::music
