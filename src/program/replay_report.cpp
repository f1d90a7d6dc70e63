/*
 * Condenses the scene's shared state, signals and message log into one GameReport, changing
 * nothing in the scene. The visited whole-game counts come first among the tallies, then the shown
 * level, the two switch modes and the log's hash. A missing log or signal component gives a fixed
 * value instead of a failure.
 */
#include "program/replay_report.h"

#include <cstdint>
#include <string>
#include <type_traits>

#include "core/game_state.h"
#include "core/game_state_fields.h"
#include "core/scene_names.h"
#include "flow/daily_junction.h"
#include "platform/runtime/scene.h"
#include "score/console.h"
#include "signals/signal_control.h"

namespace crossing {

namespace {

// FNV-1a of the log's text: a log line that differs changes it.
std::int64_t LogHash(platform::Scene& scene) {
    const platform::Object* object = scene.Find(names::kConsoleText);
    const auto* log = object != nullptr ? object->GetComponent<Console>() : nullptr;
    // Without a log the hash stays at this start value, as it does for an empty text. The product
    // wraps at 32 bits: the text "a" gives 3826002220, which the wider return type keeps positive.
    std::uint32_t hash = 2166136261u;
    if (log != nullptr)
        for (unsigned char c : log->text) hash = (hash ^ c) * 16777619u;
    return hash;
}

const char* ModeName(int mode) {
    switch (mode) {
        case kGoodMode: return "good";
        case kEvilMode: return "evil";
        default: return "endless";
    }
}

}  // namespace

platform::GameReport ReportGame(platform::Scene& scene) {
    const SharedGameState& game = scene.Shared<SharedGameState>();
    const DailyGame& daily = scene.Shared<DailyGame>();
    platform::GameReport report;
    report.playing = game.state == GameState::PLAYING || game.state == GameState::TIMEOUT;
    report.header = {{"mode", game.gameMode}, {"level", game.fakeLevel}, {"daily", daily.active ? daily.day : 0}};
    // The fields differ in type, so the int test is made at compile time, after decay_t strips the
    // const reference; of the ints, only those marked Tally::Game are kept.
    VisitGameStateFields(game, [&report](const char* name, const auto& value, Tally tally) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>)
            if (tally == Tally::Game) report.tallies.emplace_back(name, value);
    });
    report.tallies.emplace_back("fakeLevel", game.fakeLevel);
    // The switches show at once where an input moved: the frame it took effect differs.
    const platform::Object* crossroad = scene.Find(names::kCrossroad);
    const auto* signals = crossroad != nullptr ? crossroad->GetComponent<SignalControl>() : nullptr;
    report.tallies.emplace_back("pedeMode", signals != nullptr ? signals->pedeMode : 0);
    report.tallies.emplace_back("vehicleMode", signals != nullptr ? signals->vehicleMode : 0);
    report.tallies.emplace_back("log", LogHash(scene));
    // With KP 30 and SP 20 the good mode scores 20, the evil mode 30 and any other mode 50.
    report.score = game.gameMode == kGoodMode ? game.SP : game.gameMode == kEvilMode ? game.KP : game.KP + game.SP;
    // A daily evil game goes under "daily-evil" and an ordinary one under "evil", so the two stay
    // apart.
    report.shelf = std::string(daily.active ? "daily-" : "") + ModeName(game.gameMode);
    return report;
}

}  // namespace crossing
