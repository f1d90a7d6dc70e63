#pragma once

#include "score/score_panel.h"

namespace crossing {

// The save panel: save points, safe crossings and clean passes. Its points are Good
// mode's target and Evil mode's limit.
class SaveGUI : public ScorePanel {
public:
    SaveGUI();

    void AddSP(int add);
    void AddSC(int add);
    void AddNK(int add);
    void SaveBtnPressed();
    const platform::OperationTable& Operations() const override;
};

}  // namespace crossing
