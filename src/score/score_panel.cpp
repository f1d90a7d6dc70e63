/*
 * Keeps three pairs of tallies, one for the game and one for the level, and mirrors them on text
 * displays. The numbers live in SharedGameState and are reached through the description's member
 * pointers; the panel itself holds only handles. An addition passes the Counting test, changes
 * both tallies, refreshes their displays and, for points, goes on to the level's verdict.
 */
#include "score/score_panel.h"

#include <limits>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"
#include "score/level_verdict.h"

namespace crossing {

namespace {

void ShowNumber(const platform::ObjectRef& target, int value) {
    if (auto* display = platform::ComponentOf<platform::Text>(target)) display->text = std::to_string(value);
}

// A tally stops at the ends of int rather than wrapping: a sum past them means nothing.
int SaturatingAdd(int tally, int add) {
    // Summed in long long because overflow in int is undefined. With a 32-bit int, 2147483647 plus
    // 1 is held at 2147483647.
    const long long sum = static_cast<long long>(tally) + add;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

void ScorePanel::Start() {
    const ScorePanelDescription& d = *description_;
    gc = HandleOf(FindComponent<LevelVerdict>(names::kGameController));
    lv = HandleOf(FindComponent<platform::Text>(d.levelText));
    for (int t = 0; t < kTallies; ++t) {
        numbers[GameNumber(t)] = HandleOf(FindComponent<platform::Text>(d.tallies[t].gameText));
        numbers[LevelNumber(t)] = HandleOf(FindComponent<platform::Text>(d.tallies[t].levelText));
    }
    total = FindObject(*this, d.totalPanel);
    qualifiedMarker = FindObject(*this, d.qualifiedMarker);
    totalisOn = true;
    // Comes last because it writes through the handles found above.
    StartLevel();
}

// Zeroes the level tallies but keeps the game totals. Nothing else in the panel hides the marker,
// so once shown it stays until this runs again.
void ScorePanel::StartLevel() {
    SharedGameState& game = Game(*this);
    for (const PanelTally& tally : description_->tallies) game.*tally.level = 0;
    ShowNumber(lv, game.fakeLevel);
    for (int t = 0; t < kTallies; ++t) Refresh(t);
    SetShown(qualifiedMarker, false);
}

void ScorePanel::AddPoints(int add) {
    if (!Counting()) return;
    Add(kPointsTally, add);
    // Asked after the addition, since AskVerdict reads the level points back from the shared
    // state.
    AskVerdict();
}

void ScorePanel::AddCount(int tally, int add) {
    if (!Counting()) return;
    Add(tally, add);
}

void ScorePanel::TotalBtnPressed() {
    totalisOn = !totalisOn;
    SetShown(total, totalisOn);
}

bool ScorePanel::Counting() const {
    return !description_->countsOnlyWhilePlaying || Game(*this).state == GameState::PLAYING;
}

void ScorePanel::Add(int tally, int add) {
    SharedGameState& game = Game(*this);
    const PanelTally& t = description_->tallies[tally];
    game.*t.game = SaturatingAdd(game.*t.game, add);
    game.*t.level = SaturatingAdd(game.*t.level, add);
    Refresh(tally);
}

void ScorePanel::Refresh(int tally) {
    const SharedGameState& game = Game(*this);
    const PanelTally& t = description_->tallies[tally];
    ShowNumber(numbers[GameNumber(tally)], game.*t.game);
    ShowNumber(numbers[LevelNumber(tally)], game.*t.level);
}

void ScorePanel::AskVerdict() {
    auto* verdict = platform::ComponentOf<LevelVerdict>(gc);
    // Without a verdict component the points still count and show, but the marker is never raised.
    if (verdict == nullptr) return;
    const ScorePanelDescription& d = *description_;
    const int points = Game(*this).*d.tallies[kPointsTally].level;
    if (verdict->Judge(d.criteriaTally, points) == Verdict::Qualified) SetShown(qualifiedMarker, true);
}

}  // namespace crossing
