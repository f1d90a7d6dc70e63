#pragma once

#include "platform/prefs/preference_baseline.h"
#include "platform/runtime/behaviour.h"

namespace crossing {

class CameraController;

// The settings panel: writes each change to the shared game state (or the orbit camera)
// at once and stores the settings the player changed; loads them (the first-run defaults for
// the rest) at start-up. It talks to no player of sound: whoever plays one reads the settings.
// The stored settings are the table of settings/config_settings.h. A widget handle the scene
// left empty is reported and its part of the panel does nothing.
class Config : public platform::Behaviour {
public:
    // Set by the scene: objects that carry the named widget.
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

    void Awake() override;
    void Start() override;
    const platform::OperationTable& Operations() const override;

    void LoadConfig();
    void SaveConfig();
    void RevisePanelValues();
    // A level chosen for this machine on its first run: applied, shown and stored alone, so
    // the other settings keep their first-run values until the panel saves them all.
    void KeepMachineQuality(int level);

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
    // What each setting held when loaded or last saved: only the ones the player changed are written.
    platform::PreferenceBaseline saved;

    CameraController* Orbit() const;
    void ShowTrack();
    void ApplyQuality();
    void ShowToggle(const platform::ObjectRef& widget, const char* handleName, bool on);
    void ShowSlider(const platform::ObjectRef& widget, const char* handleName, float value);
    template <class W>
    void Accept(const platform::ObjectRef& widget, const char* handleName, bool accept);
    void AcceptAutoCameraInput(bool accept);
    void AcceptSoundInput(bool accept);
};

}  // namespace crossing
