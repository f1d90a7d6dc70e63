/*
 * Turns a level's points and target into stars, keeps the best count per mode and level in the
 * preference store, and formats the card's text. Reads clamp whatever the store holds to 0 through
 * 3, and a write needs a higher count than the clamped one.
 */
#include "flow/level_grade.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/player_texts.h"
#include "platform/prefs/preference_store.h"

namespace crossing {

namespace {

constexpr int kMostStars = 3;

// Every mode but kEvilMode maps to "good", so endless stars would land among the good ones;
// GradeCard doesn't grade that mode.
const char* ModeWord(int mode) { return mode == kEvilMode ? "evil" : "good"; }

}  // namespace

int StarsFor(int points, int target) {
    // With a target of 10, 10 points earn none, 11 earn one, 15 earn two (30 >= 30) and 20 earn
    // three.
    if (points <= target) return 0;
    // Whole-number tests: twice the points against three or four times the target.
    const long long twice = 2LL * points;
    if (twice >= 4LL * target) return 3;
    if (twice >= 3LL * target) return 2;
    return 1;
}

std::string StarLine(int stars) {
    std::string line;
    for (int i = 0; i < kMostStars; ++i) line += i < stars ? texts::kStarEarned : texts::kStarMissing;
    return line;
}

std::string StarsKey(int mode, int level) { return std::string(ModeWord(mode)) + "stars" + std::to_string(level); }

int BestStars(const platform::PreferenceStore& store, int mode, int level) {
    return std::clamp(store.GetInt(StarsKey(mode, level), 0), 0, kMostStars);
}

bool RaiseBestStars(platform::PreferenceStore& store, int mode, int level, int stars) {
    if (stars <= BestStars(store, mode, level)) return false;
    store.SetInt(StarsKey(mode, level), std::min(stars, kMostStars));
    store.Flush();
    return true;
}

int StarsEarned(const platform::PreferenceStore& store, int mode) {
    // Must match the start of StarsKey; the level number follows it, and values that are not
    // integers are skipped.
    const std::string prefix = std::string(ModeWord(mode)) + "stars";
    int earned = 0;
    for (const auto& [key, value] : store.All())
        if (key.rfind(prefix, 0) == 0 && std::holds_alternative<int>(value))
            earned += std::clamp(std::get<int>(value), 0, kMostStars);
    return earned;
}

std::string GradeCardText(const LevelGrade& g) {
    const int stars = StarsFor(g.points, g.target);
    // A chain needs two kills, so 0 and 1 show a dash.
    const std::string combo = g.bestCombo >= 2 ? "×" + std::to_string(g.bestCombo) : std::string("-");
    return std::string(texts::kGradeLevelUp) + texts::kLevel + std::to_string(g.level) + "  <color=yellow>" +
           StarLine(stars) + "</color>\n" + texts::kGradePoints + std::to_string(g.points) + " / " +
           std::to_string(g.target) + "\n" + texts::kGradeSaves + std::to_string(g.saves) + texts::kGradeKills +
           std::to_string(g.kills) + texts::kGradeCombo + combo;
}

}  // namespace crossing
