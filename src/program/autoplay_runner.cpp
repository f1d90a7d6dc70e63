/*
 * Runs a whole autoplay game in fixed steps of a sixtieth of a second and prints its outcome as
 * one JSON line. RunAutoplay makes the policy, builds the scene, runs the start-up frames and
 * starts the game, then alternates the player's move with one frame of the loop. After each frame
 * it compares the game state with the snapshot of the frame before, which is how it notices a
 * level's end. The records gathered this way become the summary once the loop stops.
 */
#include "program/autoplay_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <memory>
#include <ostream>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_state.h"
#include "core/game_state_fields.h"
#include "platform/app/frame_loop.h"
#include "platform/app/game_hooks.h"
#include "platform/app/scene_setup.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene.h"
#include "program/autoplay_player.h"
#include "program/game_start.h"

namespace crossing {

namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr float kFrame = 1.0f / 60.0f;
// Start-up runs before the title's buttons are pressed.
constexpr int kStartUpFrames = 40;
// Twenty of the longest levels: a game that never ends still stops.
constexpr double kLongestGame = 20 * 180.0;

// Whole frames in that many seconds (0: the longest game), counted in 64 bits; a count
// beyond them stops at the largest, billions of years of play.
std::int64_t FramesIn(double seconds) {
    // The small addition stops a product rounded just under a whole number from costing a frame.
    // 2.5 seconds gives 150 frames, 0 gives 3600 * 60 = 216000, and 0.01 gives none.
    const double frames = std::floor((seconds > 0.0 ? seconds : kLongestGame) * kFramesPerSecond + 1e-6);
    constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
    // As a double kMost rounds up to 2^63, so a count below it fits the cast; infinity stops here.
    if (!(frames < static_cast<double>(kMost))) return kMost;
    return static_cast<std::int64_t>(frames);
}

// The state's tallies of one kind, by name.
nlohmann::json Tallies(const SharedGameState& game, Tally kind) {
    nlohmann::json tallies = nlohmann::json::object();
    VisitGameStateFields(game, [&](const char* name, const auto& value, Tally tally) {
        // Fields of other types, bool included, are left out at compile time.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>)
            if (tally == kind) tallies[name] = value;
    });
    return tallies;
}

struct LevelRecord {
    int level = 0;
    bool qualified = false;
    bool finished = true;
    nlohmann::json tallies;
};

LevelRecord Snapshot(const SharedGameState& game) {
    return {game.fakeLevel, game.qualified, true, Tallies(game, Tally::Level)};
}

nlohmann::json ToJson(const LevelRecord& r) {
    nlohmann::json j = r.tallies;
    j["level"] = r.level;
    j["qualified"] = r.qualified;
    j["finished"] = r.finished;
    return j;
}

}  // namespace

int RunAutoplay(const platform::Options& options, const AutoplayOptions& autoplay,
                const platform::Environment& environment, const platform::GameHooks& game, std::ostream& out) {
    const bool evil = autoplay.mode == "evil";
    std::unique_ptr<AutoplayPolicy> policy =
        MakePolicy(autoplay.policy, evil ? AutoplayGoal::Evil : AutoplayGoal::Good);
    if (policy == nullptr) {
        std::cerr << "crossing: no autoplay policy is called \"" << autoplay.policy << "\"\n";
        return 2;
    }
    platform::Scene scene(options.seed);
    platform::PrepareScene(scene, options, environment, game, game.headlessScene);
    platform::FrameLoop loop(scene);
    for (int i = 0; i < kStartUpFrames; ++i) loop.RunFrame(kFrame);

    StartGameAtLevel(scene, evil ? kEvilMode : kGoodMode, autoplay.level);
    AutoplayPlayer player(scene, std::move(policy));
    const SharedGameState& state = scene.Shared<SharedGameState>();

    std::vector<LevelRecord> levels;
    const std::int64_t frames = FramesIn(autoplay.seconds);
    int reached = state.fakeLevel;
    LevelRecord before = Snapshot(state);
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        player.Play(kFrame);
        loop.RunFrame(kFrame);
        // A level's end shows as a new number, so the snapshot taken after the previous frame
        // still holds the old level.
        if (state.fakeLevel != before.level) {
            // The level ended qualified; its tallies are those of the frame before.
            before.qualified = true;
            levels.push_back(before);
            reached = std::max(reached, state.fakeLevel);
            // Leaves before the new level is snapshotted, though reached already counts it.
            if (autoplay.levels > 0 && static_cast<int>(levels.size()) >= autoplay.levels) break;
        } else if (state.state == GameState::GAMEOVER) {
            LevelRecord last = Snapshot(state);
            last.qualified = false;
            levels.push_back(last);
            break;
        }
        // On the last frame this becomes an unfinished record, also when that frame has just begun
        // a new level.
        before = Snapshot(state);
        if (frame + 1 == frames) {
            before.finished = false;
            levels.push_back(before);
        }
    }

    // An explicit array, so a run with no records prints [] and not null.
    nlohmann::json levelList = nlohmann::json::array();
    for (const auto& r : levels) levelList.push_back(ToJson(r));
    // The game's tallies go in first; a key set below replaces a tally of the same name.
    nlohmann::json summary = Tallies(state, Tally::Game);
    summary["mode"] = autoplay.mode;
    summary["seed"] = options.seed;
    summary["startLevel"] = autoplay.level;
    summary["levelsReached"] = reached;
    summary["levels"] = levelList;
    out << summary.dump() << '\n';
    scene.Shared<platform::PreferenceStore>().Flush();
    return 0;
}

}  // namespace crossing
