/*
 * Turns title button presses into calls on the game controller or the scene. The five play buttons
 * differ only in the mode and continue flag they hand to Play, which forwards them to
 * GameController::StartGame. The controller is looked up at each use, and a press that finds none
 * starts nothing.
 */
#include "flow/buttons_title.h"

#include "core/game_context.h"
#include "core/game_state.h"
#include "flow/game_controller.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing {

namespace {

constexpr float kQuitAfterAd = 0.5f;

}  // namespace

const platform::OperationTable& ButtonsTitle::Operations() const {
    // WaitForAd is registered as a routine because it suspends partway; the others run to their
    // end at once.
    static const platform::OperationTable table{
        platform::Op("GoodPressed", &ButtonsTitle::GoodPressed),
        platform::Op("GoodContinuePressed", &ButtonsTitle::GoodContinuePressed),
        platform::Op("EvilPressed", &ButtonsTitle::EvilPressed),
        platform::Op("EvilContinuePressed", &ButtonsTitle::EvilContinuePressed),
        platform::Op("EndlessPressed", &ButtonsTitle::EndlessPressed),
        platform::Op("CreditPressed", &ButtonsTitle::CreditPressed),
        platform::Op("QuitPressed", &ButtonsTitle::QuitPressed),
        platform::RoutineOp("WaitForAd", &ButtonsTitle::WaitForAd),
    };
    return table;
}

// Hides the panel and clears its flag together, so the first credits press opens it.
void ButtonsTitle::Start() {
    SetShown(credit, false);
    creditOn = false;
    SetShown(welcome, false);
}

void ButtonsTitle::GoodPressed() { Play(kGoodMode, false); }

void ButtonsTitle::GoodContinuePressed() { Play(kGoodMode, true); }

void ButtonsTitle::EvilPressed() { Play(kEvilMode, false); }

void ButtonsTitle::EvilContinuePressed() { Play(kEvilMode, true); }

// Endless starts from the lower continue point whatever the flag says.
void ButtonsTitle::EndlessPressed() { Play(kEndlessMode, true); }

void ButtonsTitle::CreditPressed() {
    creditOn = !creditOn;
    SetShown(credit, creditOn);
}

void ButtonsTitle::QuitPressed() { GetScene().Quit(); }

// Without a controller no advert is shown, but the 0.5 wait and the quit still follow.
platform::Routine ButtonsTitle::WaitForAd() {
    if (GameController* controller = Controller()) controller->ShowAd();
    co_await platform::Wait{kQuitAfterAd};
    GetScene().Quit();
}

void ButtonsTitle::Play(GameMode mode, bool cont) {
    if (GameController* controller = Controller()) controller->StartGame(mode, cont);
}

// Can return null, so callers check the result before using it.
GameController* ButtonsTitle::Controller() const { return Wired<GameController>(*this, gc, "gc"); }

}  // namespace crossing
