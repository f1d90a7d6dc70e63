/*
 * Watches the shared game state and, on the first TIMEOUT frame of a level, grades it if it
 * qualified outside endless mode. Grading copies the tallies into last, raises the stored stars
 * and shows the card; its time then runs only in frames that are not TIMEOUT. Update also does the
 * hiding, so the object must stay active.
 */
#include "flow/grade_card.h"

#include "core/game_context.h"
#include "core/scene_names.h"
#include "flow/game_controller.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/text.h"
#include "score/score_label.h"

namespace crossing {

void GradeCard::Start() { Show(false); }

void GradeCard::Update(float dt) {
    const SharedGameState& game = Game(*this);
    // Chains of kills count only while a level runs.
    if (game.state != GameState::PLAYING && game.state != GameState::TIMEOUT) GetScene().Shared<LevelCombo>().best = 0;
    // The end of a level may be seen in two frames, after the driver's step and before it.
    if (game.state == GameState::TIMEOUT) {
        // levelOver lets a TIMEOUT seen in two frames grade once: the second pass would find the
        // combo already cleared to 0.
        if (!levelOver && game.qualified && game.gameMode != kEndlessMode) Grade();
        levelOver = true;
        GetScene().Shared<LevelCombo>().best = 0;
        return;
    }
    levelOver = false;
    // shownFor starts at kShownSeconds, so nothing is counted before the first grade, and the hide
    // runs once, on the frame that crosses the limit.
    if (shownFor >= kShownSeconds) return;
    shownFor += dt;
    if (shownFor >= kShownSeconds) Show(false);
}

void GradeCard::Grade() {
    const SharedGameState& game = Game(*this);
    const auto* driver = FindComponent<GameController>(names::kGameController);
    if (driver == nullptr) return;
    const bool good = game.gameMode == kGoodMode;
    last.level = game.fakeLevel;
    last.points = good ? game.SPL : game.KPL;
    // level indexes the table; fakeLevel is the number shown and the one the stars are kept under.
    last.target = driver->rules.criteria[game.gameMode][game.gameMode][game.level];
    last.saves = game.SCL;
    last.kills = game.KCL;
    last.bestCombo = GetScene().Shared<LevelCombo>().best;
    RaiseBestStars(GetScene().Shared<platform::PreferenceStore>(), game.gameMode, last.level,
                   StarsFor(last.points, last.target));
    if (auto* text = GetObject().GetComponent<platform::Text>()) text->text = GradeCardText(last);
    shownFor = 0.0f;
    Show(true);
}

void GradeCard::Show(bool shown) {
    for (platform::Text* text : GetObject().GetComponents<platform::Text>()) text->enabled = shown;
    if (auto* image = GetObject().GetComponent<platform::Image>()) image->enabled = shown;
}

}  // namespace crossing
