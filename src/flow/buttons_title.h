#pragma once

#include "core/game_state.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

class GameController;

// The title menu's buttons: a game in each mode, fresh or continued, the credits and quit.
class ButtonsTitle : public platform::Behaviour {
public:
    // Set by the scene.
    platform::ObjectRef gc;
    platform::ObjectRef credit;
    platform::ObjectRef welcome;

    bool creditOn = false;

    void Start() override;
    const platform::OperationTable& Operations() const override;

    void GoodPressed();
    void GoodContinuePressed();
    void EvilPressed();
    void EvilContinuePressed();
    void EndlessPressed();
    void CreditPressed();
    void QuitPressed();

private:
    // Shows an advert, then quits; for the scene to start by name.
    platform::Routine WaitForAd();
    void Play(GameMode mode, bool cont);
    // The driver in gc; nullptr, and a developer-log line, when the scene set none.
    GameController* Controller() const;
};

}  // namespace crossing
