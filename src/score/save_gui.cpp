/*
 * Sets ScorePanel up for saves, with the tallies, displays and level bound that belong to them.
 * AddSP is the one addition that leads to a verdict; AddSC and AddNK change their counts and
 * displays alone.
 */
#include "score/save_gui.h"

#include "score/level_verdict.h"

namespace crossing {

namespace {

// With countsOnlyWhilePlaying false, Counting answers true whatever the game state, so a caller
// that must not score outside play has to test the state first.
const ScorePanelDescription kSavePanel{
    .levelText = "SaveLevel",
    .tallies = {{
        {&SharedGameState::SP, &SharedGameState::SPL, "SP", "SPL"},
        {&SharedGameState::SC, &SharedGameState::SCL, "SaveCount", "SaveCountLevel"},
        {&SharedGameState::NK, &SharedGameState::NKL, "NoKill", "NoKillLevel"},
    }},
    .totalPanel = "SaveGUITotal",
    .qualifiedMarker = "QualifiedSave",
    .criteriaTally = kSaveTally,
    .countsOnlyWhilePlaying = false,
};

}  // namespace

SaveGUI::SaveGUI() : ScorePanel(kSavePanel) {}

const platform::OperationTable& SaveGUI::Operations() const {
    static const platform::OperationTable table{
        platform::Op("AddSP", &SaveGUI::AddSP),
        platform::Op("AddSC", &SaveGUI::AddSC),
        platform::Op("AddNK", &SaveGUI::AddNK),
        platform::Op("StartLevel", &SaveGUI::StartLevel),
        platform::Op("SaveBtnPressed", &SaveGUI::SaveBtnPressed),
    };
    return table;
}

void SaveGUI::AddSP(int add) { AddPoints(add); }
void SaveGUI::AddSC(int add) { AddCount(kFirstCountTally, add); }
void SaveGUI::AddNK(int add) { AddCount(kSecondCountTally, add); }
void SaveGUI::SaveBtnPressed() { TotalBtnPressed(); }

}  // namespace crossing
