#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/preference_store.h"

namespace crossing::platform {

// What a person did to a widget, or a scene the run moved to, in the frame it arrived in.
struct RecordedAction {
    enum class Kind : std::uint8_t { Press, Release, ReleaseOff, Slide, Toggle, LoadScene };
    static constexpr int kKinds = 6;

    std::uint32_t frame = 0;
    Kind kind = Kind::Press;
    // The widget's object, or the scene loaded.
    std::string target;
    // Slide: the value set; Toggle: 1 for on, 0 for off.
    float value = 0.0f;

    bool operator==(const RecordedAction&) const = default;
};

// A game's tally that changed at the end of a frame, by its index in Recording::tallyNames.
struct TallyChange {
    std::uint32_t frame = 0;
    std::uint32_t tally = 0;
    std::int64_t value = 0;

    bool operator==(const TallyChange&) const = default;
};

using NamedNumbers = std::vector<std::pair<std::string, std::int64_t>>;

// One game as it was played: what the run started from, every frame's time step and every
// action from the run's first frame, so that playback repeats the same frames, and the
// game's tallies to check it against. The run before the game is kept as well: the
// junction the game starts on is whatever that run left.
struct Recording {
    // The program that made it (its version).
    std::string build;
    std::uint32_t seed = 1;
    // The UTC day the run started on, as days since 1970-01-01.
    std::int64_t day = 0;
    // The scene the run opened on, and the store as it was then.
    std::string firstScene;
    std::vector<std::pair<std::string, PreferenceValue>> store;
    // What the game says about itself: mode, level it started at, ...
    NamedNumbers game;
    // The frame the game started in; it ended with the last frame.
    std::uint32_t gameStart = 0;
    std::vector<float> frameTimes;
    std::vector<RecordedAction> actions;
    std::vector<std::string> tallyNames;
    std::vector<TallyChange> changes;
    // The tallies when the game ended.
    NamedNumbers finals;

    std::uint32_t FrameCount() const { return static_cast<std::uint32_t>(frameTimes.size()); }
    // A value of game or finals by name; fallback when absent.
    static std::int64_t Value(const NamedNumbers& numbers, const std::string& name, std::int64_t fallback = 0);
};

}  // namespace crossing::platform
