#include "core/player_texts.h"
#include "flow/buttons.h"
#include "flow/coaching_setting.h"
#include "scene/interface_parts.h"
#include "settings/config.h"

namespace crossing::scene {

using platform::Object;

void BuildSettingsPanel(UiBuilder& ui, platform::ObjectRef cameraPivot, platform::ObjectRef inGameControls) {
    Object& panel = ui.Card("PanelConfig", nullptr, {640, 360}, {820, 620}, {0.06f, 0.08f, 0.12f, 0.95f});
    const platform::ObjectRef self = panel.Ref();
    UiBuilder::Portrait(panel, {640, 360}, screen::kCentre, 0.85f);
    ui.Label("ConfigTitle", &panel, {640, 640}, {400, 40}, texts::kSettingsTitle, 30.0f);
    // The panel covers the settings button on narrow screens, so it closes from here too.
    ui.MakeButton("ConfigCloseButton", &panel, {1010, 635}, {64, 52}, "X")
        .onClick.push_back(Call(inGameControls, &Buttons::ConfigBtnPressed));

    auto toggle = [&](const char* name, glm::vec2 at, const char* caption, void (Config::*handler)()) {
        auto& t = ui.MakeToggle(name, &panel, at, caption);
        t.onChange.push_back(CallIgnoring<Config, bool>(self, handler));
        return t.GetObject().Ref();
    };
    auto slider = [&](const char* name, glm::vec2 at, float lo, float hi, bool whole, const char* caption,
                      void (Config::*handler)()) {
        auto& s = ui.MakeSlider(name, &panel, at, lo, hi, whole, caption);
        s.onChange.push_back(CallIgnoring<Config, float>(self, handler));
        return s.GetObject().Ref();
    };

    // The widgets and the track label exist before the panel's behaviour, which finds the
    // label when it is attached.
    const auto autoCamera = toggle("AutoCameraToggle", {420, 580}, texts::kAutoCamera, &Config::AutoCamera);
    const auto clockwise = toggle("ClockwiseToggle", {700, 580}, texts::kClockwise, &Config::RotateClockwise);
    const auto rotateSpeed =
        slider("RotateSpeedSlider", {640, 530}, 0.0f, 20.0f, false, texts::kTurnSpeed, &Config::CameraRotateSpeed);
    const auto upDownSpeed =
        slider("UpDownSpeedSlider", {640, 485}, 0.0f, 20.0f, false, texts::kTiltSpeed, &Config::CameraUpDownSpeed);
    const auto sound = toggle("SoundToggle", {420, 430}, texts::kSound, &Config::Sound);
    const auto ambient = toggle("AmbientToggle", {700, 430}, texts::kAmbience, &Config::Ambient);
    const auto bgm = slider("BGMSlider", {640, 380}, 0.0f, 1.0f, false, texts::kMusic, &Config::BGMvolume);
    const auto sfx = slider("SFXSlider", {640, 335}, 0.0f, 1.0f, false, texts::kEffects, &Config::SFXvolume);
    auto& next = ui.MakeButton("NextBGMButton", &panel, {860, 290}, {120, 40}, texts::kNextTrackButton);
    next.onClick.push_back(Call(self, &Config::NextBGM));
    ui.Label("BGMtext", &panel, {600, 290}, {300, 36}, "", 22.0f);
    const auto lefthand = toggle("LeftTrafficToggle", {420, 240}, texts::kLeftTraffic, &Config::TrafficChange);
    const auto ragdoll = toggle("RagdollToggle", {700, 240}, texts::kRagdolls, &Config::RagDoll);
    const auto wheel = toggle("WheelToggle", {420, 195}, texts::kWheels, &Config::RotateTires);
    // Coaching keeps its own key, apart from the configuration.
    auto& coaching = ui.MakeToggle("CoachingToggle", &panel, {700, 195}, texts::kCoachingToggle);
    coaching.GetObject().AddComponent<CoachingSetting>();
    coaching.onChange.push_back(
        CallIgnoring<CoachingSetting, bool>(coaching.GetObject().Ref(), &CoachingSetting::Changed));
    const auto quality = slider("QualitySlider", {640, 150}, 0.0f, 5.0f, true, texts::kQuality, &Config::Quality);

    auto& abort = ui.MakeButton("AbortButton", &panel, {640, 90}, {220, 48}, texts::kAbort);
    abort.onClick.push_back(Call(self, &Config::AbortPanelOn));
    Object& confirm = ui.Card("AbortPanel", &panel, {640, 360}, {520, 220}, {0.2f, 0.05f, 0.05f, 0.97f});
    ui.Label("AbortQuestion", &confirm, {640, 410}, {480, 40}, texts::kAbortQuestion, 26.0f);
    ui.MakeButton("AbortConfirmButton", &confirm, {540, 320}, {160, 52}, texts::kConfirm)
        .onClick.push_back(Call(inGameControls, &Buttons::Abort));
    ui.MakeButton("AbortCancelButton", &confirm, {740, 320}, {160, 52}, texts::kCancel)
        .onClick.push_back(Call(self, &Config::AbortPanelOff));
    confirm.SetActive(false);

    auto& config = panel.AddComponent<Config>();
    config.cameraPivot = cameraPivot;
    config.autoCameraCheck = autoCamera;
    config.clockwiseCheck = clockwise;
    config.rotateSpeedSlider = rotateSpeed;
    config.upDownSpeedSlider = upDownSpeed;
    config.soundCheck = sound;
    config.ambientCheck = ambient;
    config.bgmSlider = bgm;
    config.sfxSlider = sfx;
    config.nextBGM = next.GetObject().Ref();
    config.lefthandCheck = lefthand;
    config.ragdollCheck = ragdoll;
    config.wheelCheck = wheel;
    config.qualitySlider = quality;
    config.abortPnl = confirm.Ref();
}

}  // namespace crossing::scene
