#include "flow/buttons_title.h"

#include <cassert>

#include "core/game_state.h"
#include "flow/game_controller.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing {

namespace {

constexpr float kQuitAfterAd = 0.5f;

}  // namespace

const platform::OperationTable& ButtonsTitle::Operations() const {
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

void ButtonsTitle::Start() {
    if (platform::Object* panel = credit.Get()) panel->SetActive(false);
    creditOn = false;
    if (platform::Object* greeting = welcome.Get()) greeting->SetActive(false);
}

void ButtonsTitle::GoodPressed() { Controller().StartGame(kGoodMode, false); }

void ButtonsTitle::GoodContinuePressed() { Controller().StartGame(kGoodMode, true); }

void ButtonsTitle::EvilPressed() { Controller().StartGame(kEvilMode, false); }

void ButtonsTitle::EvilContinuePressed() { Controller().StartGame(kEvilMode, true); }

// Endless starts from the lower continue point whatever the flag says.
void ButtonsTitle::EndlessPressed() { Controller().StartGame(kEndlessMode, true); }

void ButtonsTitle::CreditPressed() {
    creditOn = !creditOn;
    if (platform::Object* panel = credit.Get()) panel->SetActive(creditOn);
}

void ButtonsTitle::QuitPressed() { GetScene().Quit(); }

platform::Routine ButtonsTitle::WaitForAd() {
    Controller().ShowAd();
    co_await platform::Wait{kQuitAfterAd};
    GetScene().Quit();
}

GameController& ButtonsTitle::Controller() const {
    platform::Object* driver = gc.Get();
    auto* controller = driver != nullptr ? driver->GetComponent<GameController>() : nullptr;
    assert(controller != nullptr && "the title buttons need the game driver's object in gc");
    return *controller;
}

}  // namespace crossing
