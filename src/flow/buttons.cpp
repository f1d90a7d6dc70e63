/*
 * Handles the presses of the in-game buttons and keeps three pieces of state, consoleMode, pauseOn
 * and configOn, in step with what is on screen. Start fills the references by name and sets a
 * known starting state; after that the handlers run by the names listed in Operations. Abort
 * closes the overlays first, which also resumes a paused game, and only then reports the failure
 * to the game controller.
 */
#include "flow/buttons.h"

#include <string>

#include "core/game_context.h"
#include "core/player_texts.h"
#include "core/scene_names.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"

namespace crossing {

namespace {

constexpr const char* kAbortMessage = texts::kAborted;

// Does nothing if the target has no T, and picks the component by type, so one reference can serve
// several: consoleNormal is switched as a Mask and as an Image.
template <class T>
void SetEnabled(const platform::ObjectRef& target, bool on) {
    if (auto* component = platform::ComponentOf<T>(target)) component->enabled = on;
}

}  // namespace

void Buttons::Start() {
    gameController = FindObject(*this, names::kGameController);
    consoleNormal = HandleOf(FindComponent<platform::Mask>(names::kConsoleNormal));
    consoleLarge = HandleOf(FindComponent<platform::Image>(names::kConsoleLarge));
    consoleText = HandleOf(FindComponent<platform::Text>(names::kConsoleText));
    pauseBtn = FindObject(*this, names::kPauseButton);
    playBtn = FindObject(*this, names::kPlayButton);
    configPnl = FindObject(*this, names::kPanelConfig);

    // The Image of consoleNormal and the Text aren't touched here, so they must be enabled in the
    // scene for the small log to show fully.
    consoleMode = kSmallLog;
    SetEnabled<platform::Mask>(consoleNormal, true);
    SetEnabled<platform::Image>(consoleLarge, false);

    SetShown(playBtn, false);
    SetShown(pauseOverlay, false);
    SetShown(configPnl, false);
    pauseOn = false;
    configOn = false;
}

const platform::OperationTable& Buttons::Operations() const {
    // Built once, on the first call, and shared by all instances; it holds member pointers, no
    // object state.
    static const platform::OperationTable table{
        platform::Op("ConsoleBtnPressed", &Buttons::ConsoleBtnPressed),
        platform::Op("PauseBtnPressed", &Buttons::PauseBtnPressed),
        platform::Op("PlayBtnPressed", &Buttons::PlayBtnPressed),
        platform::Op("ConfigBtnPressed", &Buttons::ConfigBtnPressed),
        platform::Op("Abort", &Buttons::Abort),
    };
    return table;
}

// Cycles small 0, large 1, hidden 2 and back to 0; each step changes only what differs from the
// one before it.
void Buttons::ConsoleBtnPressed() {
    switch (consoleMode) {
        case kSmallLog:
            SetEnabled<platform::Mask>(consoleNormal, false);
            SetEnabled<platform::Image>(consoleNormal, false);
            SetEnabled<platform::Image>(consoleLarge, true);
            consoleMode = kLargeLog;
            break;
        case kLargeLog:
            // The small log's Mask and Image are already off from the previous step.
            SetEnabled<platform::Image>(consoleLarge, false);
            SetEnabled<platform::Text>(consoleText, false);
            consoleMode = kHiddenLog;
            break;
        default:
            SetEnabled<platform::Image>(consoleNormal, true);
            SetEnabled<platform::Mask>(consoleNormal, true);
            SetEnabled<platform::Text>(consoleText, true);
            consoleMode = kSmallLog;
            break;
    }
}

// The state stays PLAYING during a pause; only pauseOn and the time scale tell it apart, which is
// why Abort still works then.
void Buttons::PauseBtnPressed() {
    if (Game(*this).state != GameState::PLAYING) return;
    GetScene().time.timeScale = 0.0f;
    pauseOn = true;
    SetShown(pauseBtn, false);
    SetShown(playBtn, true);
    SetShown(pauseOverlay, true);
}

// Has no state check, since CloseOverlays also calls it. The time scale becomes 1, not whatever it
// was before the pause.
void Buttons::PlayBtnPressed() {
    GetScene().time.timeScale = 1.0f;
    pauseOn = false;
    SetShown(pauseBtn, true);
    SetShown(playBtn, false);
    SetShown(pauseOverlay, false);
}

void Buttons::ConfigBtnPressed() {
    configOn = !configOn;
    SetShown(configPnl, configOn);
}

void Buttons::Abort() {
    // After a failure the abort panel may still be open: the game fails again, with this message.
    if (Game(*this).state != GameState::PLAYING && Game(*this).state != GameState::GAMEOVER) return;
    // Must come before the send, so that the failure isn't handled at time scale 0.
    CloseOverlays();
    if (platform::Object* driver = gameController.Get())
        GetScene().Send(*driver, names::kFailed, std::string(kAbortMessage));
}

void Buttons::CloseOverlays() {
    // Reset along with the panel; left true, the next settings press would only hide a hidden
    // panel.
    configOn = false;
    if (pauseOn) PlayBtnPressed();
    if (platform::Object* panel = configPnl.Get()) {
        // Sent while the panel is still active, then the panel is switched off.
        GetScene().Send(*panel, names::kAbortPanelOff);
        panel->SetActive(false);
    }
}

}  // namespace crossing
