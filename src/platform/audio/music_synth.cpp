/*
 * Composes and renders a looping tune from a Style and two seeds. A Composer writes one verse and
 * one bridge melody; an Arranger then follows the form section by section, mixing lead, bass,
 * chords and drums into one loop, which is normalised and turned into PCM. This work waits in the
 * lazy clip's maker, and only the loop's length is worked out at once. The noise is drawn in a set
 * order, so reordering the steps that use it changes the tune.
 */
#include "platform/audio/music_synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/audio/synth.h"

namespace crossing::platform::music {

using namespace synth;

namespace {

constexpr int kSectionSteps = kStepsPerBar * kBarsPerSection;

// A pattern's mark at a step of the bar; a step it does not reach is a rest.
char Mark(const std::string& pattern, int step) {
    return static_cast<std::size_t>(step) < pattern.size() ? pattern[static_cast<std::size_t>(step)] : '.';
}

// Splits a degree into an octave and one of seven scale steps, rounding the octave down where
// plain division would round towards zero. Degree -2 gives octave -1 and scale[5] - 12.
int Semitones(const Scale& scale, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return scale[static_cast<std::size_t>(degree - 7 * octave)] + 12 * octave;
}

struct Note {
    int step = 0;
    int length = 1;  // in steps
    int pitch = 60;  // MIDI
    float velocity = 1.0f;
};

// The melody keeps to a range around the tonic and walks mostly by step.
constexpr int kLowestDegree = -2;
constexpr int kHighestDegree = 9;
// Repeated entries act as weights: four of the seven move by one degree, two by two degrees, and
// one stays.
constexpr std::array<int, 7> kMoves{-2, -1, -1, 0, 1, 1, 2};

// Walks a melody over the chords. degree_ and noise_ carry over between calls, so a second Section
// goes on from where the first one ended.
class Composer {
public:
    Composer(const Style& style, std::uint32_t seed) : style_(style), noise_(seed) {}

    // Four bars of melody over the chords: a two-bar phrase, then its first bar again and a
    // new ending.
    std::vector<Note> Section(const Progression& chords) {
        std::vector<Note> notes;
        Compose(chords, 0, 2 * kStepsPerBar, notes);
        const std::size_t phrase = notes.size();
        // phrase is counted before the loop because the loop appends to the same vector.
        for (std::size_t i = 0; i < phrase && notes[i].step < kStepsPerBar; ++i) {
            // A copy, not a reference: push_back may move the vector's elements.
            Note repeat = notes[i];
            repeat.step += 2 * kStepsPerBar;
            // The repeated bar lies over the third chord, so notes on every eighth step are fitted
            // to it while the others keep their pitch.
            if (repeat.step % 8 == 0) repeat.pitch = Pitch(NearestChordTone(Degree(notes[i].pitch), chords[2]));
            notes.push_back(repeat);
        }
        Compose(chords, 3 * kStepsPerBar, kSectionSteps, notes);
        // A note lasts until the next one, but at most 4 steps: notes at steps 0, 3 and 10 give
        // the first two lengths 3 and 4. The last is measured to the section's end.
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const int next = i + 1 < notes.size() ? notes[i + 1].step : kSectionSteps;
            notes[i].length = std::clamp(next - notes[i].step, 1, 4);
        }
        return notes;
    }

private:
    void Compose(const Progression& chords, int from, int to, std::vector<Note>& notes) {
        for (int step = from; step < to; ++step) {
            // Scales the chance of a note: at a density of 0.5 it is 0.7 on every fourth step,
            // 0.45 on the other even steps and 0.175 on odd ones.
            const float accent = step % 4 == 0 ? 1.4f : step % 2 == 0 ? 0.9f : 0.35f;
            // A breath at the end of each phrase.
            const bool phraseEnd = step % (2 * kStepsPerBar) >= 2 * kStepsPerBar - 3;
            // A step passed over leaves degree_ alone, and the breath draws nothing from noise_.
            if (phraseEnd || noise_.Uniform() >= style_.density * accent) continue;
            degree_ =
                std::clamp(degree_ + kMoves[static_cast<std::size_t>(noise_.Pick(7))], kLowestDegree, kHighestDegree);
            if (step % 8 == 0)
                degree_ = NearestChordTone(degree_, chords[static_cast<std::size_t>(step / kStepsPerBar)]);
            notes.push_back({step, 1, Pitch(degree_), step % 4 == 0 ? 1.0f : 0.8f});
        }
    }

    // Searches outwards from degree for the chord's root, third or fifth, trying the lower side
    // first: degree 3 over root 0 gives 2, not 4.
    int NearestChordTone(int degree, int root) const {
        for (int distance = 0; distance < 7; ++distance)
            for (int candidate : {degree - distance, degree + distance}) {
                // The second modulo brings negative differences into 0 to 6, so -2 becomes 5.
                const int tone = ((candidate - root) % 7 + 7) % 7;
                if ((tone == 0 || tone == 2 || tone == 4) && candidate >= kLowestDegree && candidate <= kHighestDegree)
                    return candidate;
            }
        return degree;
    }

    int Pitch(int degree) const { return style_.key + Semitones(style_.scale, degree); }
    // Undoes Pitch by trying each degree of the melody's range; a pitch outside it answers the
    // tonic.
    int Degree(int pitch) const {
        for (int d = kLowestDegree; d <= kHighestDegree; ++d)
            if (Pitch(d) == pitch) return d;
        return 0;
    }

    // Held by reference, so the style must outlive the composer.
    const Style& style_;
    Noise noise_;
    int degree_ = 2;
};

Signal RenderNote(const Instrument& instrument, int pitch, float seconds) {
    // The release comes on top of the held time: 0.5 s with a release of 0.2 s makes 0.7 s of
    // samples, so a tail can sound under the next note.
    Signal out(Samples(seconds + instrument.release));
    const float hz = MidiHz(static_cast<float>(pitch));
    const float step = Phase::Step(hz);
    Phase phase;
    LowPass tone(instrument.cutoff);
    Decay fall(instrument.decay);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float p = phase.Advance(hz);
        float x = 0.0f;
        switch (instrument.wave) {
            case Wave::kSine: x = Sine(p); break;
            case Wave::kTriangle: x = Triangle(p); break;
            case Wave::kSaw: x = Saw(p, step); break;
            case Wave::kPulse: x = Pulse(p, step, instrument.width); break;
        }
        const float level = Gate(t, instrument.attack, seconds, instrument.release) * fall.Next();
        out[i] = instrument.gain * level * tone.Process(x);
    }
    return out;
}

Signal Kick() {
    Signal out(Samples(0.35f));
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch drop makes the thump: 148 Hz at the start, about 85 Hz after 0.03 s, then
        // settling towards 48 Hz.
        out[i] = Sine(phase.Advance(48.0f + 100.0f * std::exp(-t / 0.03f))) * Strike(t, 0.002f, 0.12f);
    }
    FadeOut(out, 0.05f);
    return out;
}

Signal Snare(Noise& noise) {
    Signal out(Samples(0.25f));
    Phase body;
    HighPass rattle(1000.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Noise above the cut gives the rattle and a 190 Hz sine the body, each with its own
        // envelope.
        out[i] = 0.7f * rattle.Process(noise.Next()) * Strike(t, 0.001f, 0.07f) +
                 0.5f * Sine(body.Advance(190.0f)) * Strike(t, 0.001f, 0.04f);
    }
    FadeOut(out, 0.04f);
    return out;
}

// A band of noise rather than all of it above a cut: the hiss reads as a hat without the
// sample-to-sample jumps of the highest frequencies.
Signal Hat(Noise& noise) {
    Signal out(Samples(0.08f));
    BandPass fizz(5200.0f, 1.4f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        out[i] = 1.6f * fizz.Process(noise.Next()) * Strike(t, 0.001f, 0.02f);
    }
    FadeOut(out, 0.02f);
    return out;
}

// Lays notes and drums into the loop. A note is rendered once for each instrument, pitch
// and length and mixed wherever it recurs; tails wrap round, so the end runs into the start.
class Arranger {
public:
    // Without `render` it only knows how long the loop is.
    Arranger(const Style& style, bool render)
        : style_(style), stepSamples_(Samples(60.0f / style.bpm / 4.0f)), loop_(render ? Frames() : 0, 0.0f) {}

    // Each letter of the form stands for one section.
    int Steps() const { return static_cast<int>(style_.form.size()) * kSectionSteps; }
    std::size_t Frames() const { return static_cast<std::size_t>(Steps()) * stepSamples_; }
    // Worked back from the whole number of samples in a step, not from the tempo, so held times
    // and swing follow the grid as it is laid.
    float StepSeconds() const { return static_cast<float>(stepSamples_) / kRate; }
    Signal& Loop() { return loop_; }

    // Odd steps come late by the swing's share of a step: with 3000 samples a step and a swing of
    // 0.2, step 3 starts near 9600 instead of 9000.
    std::size_t At(int step) const {
        const float late = step % 2 == 1 ? style_.swing : 0.0f;
        return static_cast<std::size_t>(step) * stepSamples_ + Samples(late * StepSeconds());
    }

    void Play(int instrument, const Note& note) {
        // Velocity is not in the key because it only scales the mix, so loud and soft notes share
        // one rendering.
        const auto key = std::make_tuple(instrument, note.pitch, note.length);
        auto found = notes_.find(key);
        if (found == notes_.end()) {
            const Instrument& sound = instrument == 0 ? style_.lead : instrument == 1 ? style_.bassline : style_.pad;
            // A little space before the next note.
            const float held = (static_cast<float>(note.length) - 0.15f) * StepSeconds();
            found = notes_.emplace(key, RenderNote(sound, note.pitch, held)).first;
        }
        MixInto(loop_, found->second, At(note.step), note.velocity, true);
    }

    // An 'x' hits at full gain and an 'o' at half; other marks are silent.
    void Drum(const Signal& hit, const std::string& pattern, float gain, int bar) {
        for (int s = 0; s < kStepsPerBar; ++s)
            if (const char mark = Mark(pattern, s); mark == 'x' || mark == 'o')
                MixInto(loop_, hit, At(bar * kStepsPerBar + s), mark == 'x' ? gain : 0.5f * gain, true);
    }

private:
    const Style& style_;
    // Must stay declared before loop_, whose initialiser calls Frames(), which reads this.
    std::size_t stepSamples_ = 0;
    Signal loop_;
    std::map<std::tuple<int, int, int>, Signal> notes_;
};

// Reads the bar's marks: 'r' plays the chord's root, 'f' the degree four above it and 'o' the root
// an octave up. A note stretches over the rests after it, up to 4 steps and not past the bar, so
// "r..f" holds the root for 3. Another mark makes no note but still ends the one before it.
std::vector<Note> Bassline(const Style& style, int root, int bar) {
    std::vector<Note> notes;
    for (int s = 0; s < kStepsPerBar; ++s) {
        const char c = Mark(style.bass, s);
        if (c != 'r' && c != 'f' && c != 'o') continue;
        int length = 1;
        while (s + length < kStepsPerBar && Mark(style.bass, s + length) == '.' && length < 4) ++length;
        const int degree = c == 'f' ? root + 4 : root;
        const int pitch = style.key - 24 + Semitones(style.scale, degree) + (c == 'o' ? 12 : 0);
        notes.push_back({bar * kStepsPerBar + s, length, pitch, 1.0f});
    }
    return notes;
}

}  // namespace

ClipRef SynthesiseMusic(const Style& style, Seeds seeds) {
    // The style is captured by value, so the clip can be made after the caller's is gone. The
    // length comes from an Arranger without a buffer, by the same Frames() that sizes the rendered
    // loop, so the two agree.
    return LazyClip(style.name, Arranger(style, false).Frames(), 1, [style, seeds] {
        Noise drums(seeds.drums);
        Composer composer(style, seeds.melody);
        const std::vector<Note> verse = composer.Section(style.verse);
        const std::vector<Note> bridge = composer.Section(style.bridge);
        const Signal kick = Kick();
        // Snare and Hat draw from one noise source, so swapping them changes both sounds.
        const Signal snare = Snare(drums);
        const Signal hat = Hat(drums);

        Arranger arranger(style, true);
        const std::string form = style.form;
        for (std::size_t section = 0; section < form.size(); ++section) {
            // A letter other than 'A' plays the bridge.
            const bool isVerse = form[section] == 'A';
            const Progression& chords = isVerse ? style.verse : style.bridge;
            const int first = static_cast<int>(section) * kSectionSteps;
            // Taken by value, as the melody is reused each time its section returns and its steps
            // must stay relative to the section's start.
            for (Note note : isVerse ? verse : bridge) {
                note.step += first;
                arranger.Play(0, note);
            }
            for (int b = 0; b < kBarsPerSection; ++b) {
                const int bar = static_cast<int>(section) * kBarsPerSection + b;
                const int root = chords[static_cast<std::size_t>(b)];
                for (const Note& note : Bassline(style, root, bar)) arranger.Play(1, note);
                // Stacks the chord from degrees 0, 2 and 4 above the root, an octave below the
                // key, held for the whole bar.
                for (int third = 0; third < 3; ++third)
                    arranger.Play(2, {bar * kStepsPerBar, kStepsPerBar,
                                      style.key - 12 + Semitones(style.scale, root + 2 * third), 1.0f});
                arranger.Drum(kick, style.kick, 0.55f, bar);
                arranger.Drum(snare, style.snare, 0.35f, bar);
                arranger.Drum(hat, style.hat, 0.12f, bar);
            }
        }
        // Sits under the effects: a blast stands well above it in the mix.
        Normalise(arranger.Loop(), 0.37f);
        return ToPcm(arranger.Loop());
    });
}

}  // namespace crossing::platform::music
