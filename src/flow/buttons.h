#pragma once

#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

// The in-game controls: log size, pause and resume, the settings panel and abort.
class Buttons : public platform::Behaviour {
public:
    platform::ObjectRef gameController;
    platform::ObjectRef consoleNormal;
    platform::ObjectRef consoleLarge;
    platform::ObjectRef consoleText;
    platform::ObjectRef pauseBtn;
    platform::ObjectRef playBtn;
    platform::ObjectRef configPnl;
    // Set by the scene: what dims the game while it is paused.
    platform::ObjectRef pauseOverlay;
    // Log size, one of the k...Log steps the log button cycles through.
    static constexpr int kSmallLog = 0;
    static constexpr int kLargeLog = 1;
    static constexpr int kHiddenLog = 2;
    int consoleMode = kSmallLog;
    bool pauseOn = false;
    bool configOn = false;

    void Start() override;
    const platform::OperationTable& Operations() const override;

    void ConsoleBtnPressed();
    void PauseBtnPressed();
    void PlayBtnPressed();
    void ConfigBtnPressed();
    // Fails the running game; outside a level it does nothing.
    void Abort();
    // Closes the settings panel and its abort question and resumes a paused game, as the
    // game returns to the title.
    void CloseOverlays();
};

}  // namespace crossing
