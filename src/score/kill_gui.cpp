/*
 * Sets ScorePanel up for kills: a constant description binds three pairs of shared tallies to
 * their displays, and thin methods pass each addition to the base class. AddKP goes through
 * AddPoints and so asks for the level's verdict, while AddKC and AddDE only count.
 */
#include "score/kill_gui.h"

#include "score/level_verdict.h"

namespace crossing {

namespace {

// The base class keeps a pointer to this description, so it must outlive the panel. Tally order
// matters: index 0 is judged, 1 is AddKC's and 2 is AddDE's.
const ScorePanelDescription kKillPanel{
    .levelText = "KillLevel",
    .tallies = {{
        {&SharedGameState::KP, &SharedGameState::KPL, "KP", "KPL"},
        {&SharedGameState::KC, &SharedGameState::KCL, "KillCount", "KillCountLevel"},
        {&SharedGameState::DE, &SharedGameState::DEL, "Destroy", "DestroyLevel"},
    }},
    .totalPanel = "KillGUITotal",
    .qualifiedMarker = "QualifiedKill",
    .criteriaTally = kKillTally,
    .countsOnlyWhilePlaying = true,
};

}  // namespace

KillGUI::KillGUI() : ScorePanel(kKillPanel) {}

const platform::OperationTable& KillGUI::Operations() const {
    static const platform::OperationTable table{
        platform::Op("AddKP", &KillGUI::AddKP),
        platform::Op("AddKC", &KillGUI::AddKC),
        platform::Op("AddDE", &KillGUI::AddDE),
        platform::Op("StartLevel", &KillGUI::StartLevel),
        platform::Op("KillBtnPressed", &KillGUI::KillBtnPressed),
    };
    return table;
}

void KillGUI::AddKP(int add) { AddPoints(add); }
void KillGUI::AddKC(int add) { AddCount(kFirstCountTally, add); }
void KillGUI::AddDE(int add) { AddCount(kSecondCountTally, add); }
void KillGUI::KillBtnPressed() { TotalBtnPressed(); }

}  // namespace crossing
