#pragma once

#include <array>

#include "core/game_state.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

class GameController;

// The title's daily junction: a button that offers today's junction in Good or Evil mode,
// and a line with today's and yesterday's best.
class DailyMenu : public platform::Behaviour {
public:
    // Set by the scene.
    platform::ObjectRef gc;
    platform::ObjectRef panel;
    platform::ObjectRef bestText;

    void Start() override;
    void Update(float dt) override;
    const platform::OperationTable& Operations() const override;

    void DailyPressed();
    void DailyGoodPressed();
    void DailyEvilPressed();
    void DailyClosePressed();

private:
    void Play(GameMode mode);
    void ShowBest();

    // Today's Good and Evil best, then yesterday's, as the line shows them.
    std::array<int, 4> shown = {0, 0, 0, 0};
};

}  // namespace crossing
