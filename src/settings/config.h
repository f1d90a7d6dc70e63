#pragma once

#include <array>
#include <string>

#include "platform/runtime/behaviour.h"

namespace crossing {

class CameraController;
class GameController;

// The settings panel: applies each change at once and stores the whole configuration;
// loads it (or the first-run defaults) at start-up.
class Config : public platform::Behaviour {
public:
    // Set by the scene: objects that carry the named widget.
    platform::ObjectRef gameController;
    platform::ObjectRef cameraPivot;
    platform::ObjectRef rotateSpeedSlider;
    platform::ObjectRef upDownSpeedSlider;
    platform::ObjectRef bgmSlider;
    platform::ObjectRef sfxSlider;
    platform::ObjectRef autoCameraCheck;
    platform::ObjectRef clockwiseCheck;
    platform::ObjectRef soundCheck;
    platform::ObjectRef ambientCheck;
    platform::ObjectRef lefthandCheck;
    platform::ObjectRef ragdollCheck;
    platform::ObjectRef wheelCheck;
    platform::ObjectRef abortPnl;
    platform::ObjectRef nextBGM;
    platform::ObjectRef qualitySlider;

    std::array<std::string, 14> configKey{};

    void Awake() override;
    void Start() override;
    const platform::OperationTable& Operations() const override;

    void LoadConfig();
    void SaveConfig();
    void RevisePanelValues();

    // Value handlers, run after their widget holds its new value.
    void RagDoll();
    void RotateTires();
    void AutoCamera();
    void CameraRotateSpeed();
    void CameraUpDownSpeed();
    void RotateClockwise();
    void Sound();
    void BGMvolume();
    void SFXvolume();
    void Ambient();
    void NextBGM();
    void TrafficChange();
    void Quality();
    void AbortPanelOn();
    void AbortPanelOff();

private:
    // The object named "BGMtext", whose text shows the current track.
    platform::ObjectRef bgmText;

    GameController& Driver() const;
    CameraController& Orbit() const;
    void ShowTrack();
    void ApplyQuality();
    void AcceptAutoCameraInput(bool accept);
    void AcceptSoundInput(bool accept);
};

}  // namespace crossing
