#pragma once

#include <array>

#include "core/game_state.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

// One tally of a score panel: its game total and level tally, and the objects showing them.
struct PanelTally {
    int SharedGameState::*game = nullptr;
    int SharedGameState::*level = nullptr;
    const char* gameText = "";
    const char* levelText = "";
};

// What tells the kill panel and the save panel apart.
struct ScorePanelDescription {
    const char* levelText = "";
    // The points tally first, then the two counts, in display order.
    std::array<PanelTally, 3> tallies{};
    const char* totalPanel = "";
    const char* qualifiedMarker = "";
    // The tally the level judges this panel's points as (kSaveTally or kKillTally).
    int criteriaTally = 0;
    // The kill side ignores additions outside PLAYING; the save side's callers check instead.
    bool countsOnlyWhilePlaying = false;
};

// A score panel: adds to three tallies of the game and the level and shows them; the
// driver's level verdict says what its points mean (score/level_verdict.h).
class ScorePanel : public platform::Behaviour {
public:
    // The tallies by their place in the description.
    static constexpr int kTallies = 3;
    static constexpr int kPointsTally = 0;
    static constexpr int kFirstCountTally = 1;
    static constexpr int kSecondCountTally = 2;
    // Where a tally's game total and level tally sit among the numbers.
    static constexpr int GameNumber(int tally) { return 2 * tally; }
    static constexpr int LevelNumber(int tally) { return 2 * tally + 1; }

    explicit ScorePanel(const ScorePanelDescription& description) : description_(&description) {}

    platform::ObjectRef gc;
    platform::ObjectRef lv;
    // The six numbers, in the order of the description's tallies, game total before level.
    std::array<platform::ObjectRef, 2 * kTallies> numbers{};
    platform::ObjectRef total;
    platform::ObjectRef qualifiedMarker;
    bool totalisOn = true;

    void Start() override;

    void StartLevel();

protected:
    // Adds to the points and asks the level's verdict on them.
    void AddPoints(int add);
    // Adds to one of the two count tallies; no rule is tested.
    void AddCount(int tally, int add);
    void TotalBtnPressed();

private:
    bool Counting() const;
    void Add(int tally, int add);
    void Refresh(int tally);
    void AskVerdict();

    const ScorePanelDescription* description_ = nullptr;
};

}  // namespace crossing
