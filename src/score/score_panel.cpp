#include "score/score_panel.h"

#include "core/game_context.h"
#include "core/scene_names.h"
#include "flow/game_controller.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"

namespace crossing {

namespace {

void ShowNumber(const platform::ObjectRef& target, int value) {
    if (platform::Object* o = target.Get())
        if (auto* display = o->GetComponent<platform::Text>()) display->text = std::to_string(value);
}

}  // namespace

void ScorePanel::Start() {
    const ScorePanelDescription& d = *description_;
    gc = FindRef(names::kGameController);
    lv = FindRef(d.levelText);
    for (int t = 0; t < 3; ++t) {
        numbers[2 * t] = FindRef(d.tallies[t].gameText);
        numbers[2 * t + 1] = FindRef(d.tallies[t].levelText);
    }
    total = FindRef(d.totalPanel);
    qualifiedMarker = FindRef(d.qualifiedMarker);
    totalisOn = true;
    StartLevel();
}

void ScorePanel::StartLevel() {
    SharedGameState& game = Game(*this);
    for (const PanelTally& tally : description_->tallies) game.*tally.level = 0;
    ShowNumber(lv, game.fakeLevel);
    for (int t = 0; t < 3; ++t) Refresh(t);
    if (platform::Object* marker = qualifiedMarker.Get()) marker->SetActive(false);
}

void ScorePanel::AddPoints(int add) {
    if (!Counting()) return;
    Add(0, add);
    ApplyRules();
}

void ScorePanel::AddCount(int tally, int add) {
    if (!Counting()) return;
    Add(tally, add);
}

void ScorePanel::TotalBtnPressed() {
    totalisOn = !totalisOn;
    if (platform::Object* panel = total.Get()) panel->SetActive(totalisOn);
}

bool ScorePanel::Counting() const {
    return !description_->countsOnlyWhilePlaying || Game(*this).state == GameState::PLAYING;
}

void ScorePanel::Add(int tally, int add) {
    SharedGameState& game = Game(*this);
    const PanelTally& t = description_->tallies[tally];
    game.*t.game += add;
    game.*t.level += add;
    Refresh(tally);
}

void ScorePanel::Refresh(int tally) {
    const SharedGameState& game = Game(*this);
    const PanelTally& t = description_->tallies[tally];
    ShowNumber(numbers[2 * tally], game.*t.game);
    ShowNumber(numbers[2 * tally + 1], game.*t.level);
}

void ScorePanel::ApplyRules() {
    const ScorePanelDescription& d = *description_;
    SharedGameState& game = Game(*this);
    if (game.gameMode != d.qualifyingMode && game.gameMode != d.failingMode) return;
    platform::Object* driverObject = gc.Get();
    auto* driver = driverObject != nullptr ? driverObject->GetComponent<GameController>() : nullptr;
    if (driver == nullptr) return;
    const int points = game.*d.tallies[0].level;
    // The driver keeps the table level within 1 to 20.
    const int rule = driver->rules.criteria[game.gameMode][d.criteriaTally][game.level];
    if (points <= rule) return;
    if (game.gameMode == d.qualifyingMode) {
        game.qualified = true;
        if (platform::Object* marker = qualifiedMarker.Get()) marker->SetActive(true);
    } else {
        driver->Failed(d.failureMessage);
    }
}

}  // namespace crossing
