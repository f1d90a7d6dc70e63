#pragma once

#include "score/score_panel.h"

namespace crossing {

// The kill panel: kill points, pedestrians killed and vehicles destroyed. Its points are
// Evil mode's target and Good mode's limit.
class KillGUI : public ScorePanel {
public:
    KillGUI();

    void AddKP(int add);
    void AddKC(int add);
    void AddDE(int add);
    void KillBtnPressed();
    const platform::OperationTable& Operations() const override;
};

}  // namespace crossing
