/*
 * Plays one seeded game in fixed steps of a sixtieth of a second and writes a JSON summary of it.
 * After the start-up frames the game is started at the wanted level; then, each frame, the player
 * acts, the frame runs and the shared game state is compared with a snapshot from the frame
 * before. That comparison is how the end of a level is noticed.
 */
#include "platform/app/autoplay_runner.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_state.h"
#include "core/scene_names.h"
#include "platform/app/autoplay_player.h"
#include "platform/app/frame_loop.h"
#include "platform/app/game_start.h"
#include "platform/app/game_scene.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Start-up runs before the title's buttons are pressed.
constexpr int kStartUpFrames = 40;
// Twenty of the longest levels: a game that never ends still stops.
constexpr float kLongestGame = 20 * 180.0f;

struct LevelRecord {
    int level = 0;
    bool qualified = false;
    // True unless the frame limit cuts the level short.
    bool finished = true;
    int SPL = 0, KPL = 0, SCL = 0, KCL = 0, NKL = 0, DEL = 0;
};

LevelRecord Snapshot(const SharedGameState& game) {
    LevelRecord r;
    // The level recorded is fakeLevel, the same field the main loop watches for a change.
    r.level = game.fakeLevel;
    r.qualified = game.qualified;
    r.SPL = game.SPL;
    r.KPL = game.KPL;
    r.SCL = game.SCL;
    r.KCL = game.KCL;
    r.NKL = game.NKL;
    r.DEL = game.DEL;
    return r;
}

nlohmann::json ToJson(const LevelRecord& r) {
    return {{"level", r.level}, {"qualified", r.qualified}, {"finished", r.finished}, {"SPL", r.SPL},
            {"KPL", r.KPL},     {"SCL", r.SCL},             {"KCL", r.KCL},           {"NKL", r.NKL},
            {"DEL", r.DEL}};
}

}  // namespace

int RunAutoplay(const Options& options, const Environment& environment, const SceneRegistration& registerScenes,
                std::ostream& out) {
    Scene scene(options.seed);
    PrepareGameScene(scene, options, environment, registerScenes, names::kStageScene);
    FrameLoop loop(scene);
    for (int i = 0; i < kStartUpFrames; ++i) loop.RunFrame(kFrame);

    const bool evil = options.autoplay == "evil";
    StartGameAtLevel(scene, evil ? kEvilMode : kGoodMode, options.level);
    AutoplayPlayer player(scene, evil ? AutoplayPlayer::Goal::Evil : AutoplayPlayer::Goal::Good);
    // A reference, so the loop and the summary read the live state; only Snapshot makes copies.
    const SharedGameState& game = scene.Shared<SharedGameState>();

    std::vector<LevelRecord> levels;
    const float seconds = options.seconds > 0.0f ? options.seconds : kLongestGame;
    // The fraction is dropped: a limit shorter than one frame gives no frames and an empty list of
    // levels.
    const long frames = static_cast<long>(seconds / kFrame);
    int reached = game.fakeLevel;
    LevelRecord before = Snapshot(game);
    for (long frame = 0; frame < frames; ++frame) {
        player.Play();
        loop.RunFrame(kFrame);
        if (game.fakeLevel != before.level) {
            // The level ended qualified; its tallies are those of the frame before.
            before.qualified = true;
            levels.push_back(before);
            reached = std::max(reached, game.fakeLevel);
            if (options.levels > 0 && static_cast<int>(levels.size()) >= options.levels) break;
        } else if (game.state == GameState::GAMEOVER) {
            // Here the level number has not changed, so the current tallies still belong to the
            // level that was lost and are taken fresh.
            LevelRecord last = Snapshot(game);
            last.qualified = false;
            levels.push_back(last);
            break;
        }
        // Comes after the comparison; taken earlier, it would hide the change of level and lose
        // the old tallies.
        before = Snapshot(game);
        // On the last frame allowed, the level in progress is recorded as unfinished. If a level
        // ended in that same frame, both it and the one just begun are listed.
        if (frame + 1 == frames) {
            before.finished = false;
            levels.push_back(before);
        }
    }

    nlohmann::json levelList = nlohmann::json::array();
    for (const auto& r : levels) levelList.push_back(ToJson(r));
    const nlohmann::json summary = {
        {"mode", options.autoplay}, {"seed", options.seed}, {"startLevel", options.level},
        {"levelsReached", reached}, {"SP", game.SP},        {"KP", game.KP},
        {"SC", game.SC},            {"KC", game.KC},        {"NK", game.NK},
        {"DE", game.DE},            {"levels", levelList},
    };
    out << summary.dump() << '\n';
    scene.Shared<PreferenceStore>().Flush();
    return 0;
}

}  // namespace crossing::platform
