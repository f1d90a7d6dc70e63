/*
 * Builds the settings panel and wires it to its behaviours. Each widget is created, placed for
 * both screen shapes and bound to a handler, and its handle is kept until Config is attached at
 * the end and receives the handles. Most changes go to Config on the panel itself, while closing
 * the panel and confirming an abort go to Buttons on the in-game controls object. The coaching
 * toggle stands apart, with a behaviour of its own.
 */
#include "core/player_texts.h"
#include "flow/buttons.h"
#include "flow/coaching_setting.h"
#include "scene/interface_parts.h"
#include "settings/config.h"

namespace crossing::scene {

using platform::Object;

void BuildSettingsPanel(UiBuilder& ui, platform::ObjectRef cameraPivot, platform::ObjectRef inGameControls) {
    // The whole screen: three columns of rows a finger apart wide, two columns of toggles
    // over one of sliders upright.
    Object& panel = ui.Card("PanelConfig", nullptr, {640, 360}, {1280, 720}, {0.06f, 0.08f, 0.12f, 0.95f});
    // Handlers are bound to this handle long before Config is attached. That works because Call
    // looks the component up at each press, not when it is bound.
    const platform::ObjectRef self = panel.Ref();
    UiBuilder::Upright(ui.Label("ConfigTitle", &panel, {640, 655}, {400, 40}, texts::kSettingsTitle, 30.0f),
                       {300, 1215});
    // The panel covers the settings button, so it closes from here too.
    auto& close = ui.MakeButton("ConfigCloseButton", &panel, {1060, 655}, {64, 52}, "X");
    // Does nothing unless the object behind inGameControls still exists and carries a Buttons
    // component when the press comes.
    close.onClick.push_back(Call(inGameControls, &Buttons::ConfigBtnPressed));
    UiBuilder::Upright(close.GetObject(), {640, 1215});

    // Toggles are 250 wide, so the left column covers 172 to 422 and the middle one 432 to 682. A
    // slider's caption reaches 225 left of its row centre, so the right column starts at 692.
    constexpr float kLeft = 297, kMiddle = 557, kRight = 917;
    constexpr float kUprightLeft = 185, kUprightRight = 535;
    // Upright, two toggles take the width, so their captions fit on one line.
    constexpr float kUprightToggleScale = 1.2f;
    // Makes one toggle, binds it and places it upright, and returns a handle for Config. The new
    // value is dropped by CallIgnoring, because the Config handlers take no argument.
    auto toggle = [&](const char* name, glm::vec2 at, glm::vec2 upright, const char* caption,
                      void (Config::*handler)()) {
        auto& t = ui.MakeToggle(name, &panel, at, caption);
        t.onChange.push_back(CallIgnoring<Config, bool>(self, handler));
        // At 1.2 a toggle is 300 wide, so the upright columns cover 35 to 335 and 385 to 685 of
        // the 720 frame.
        UiBuilder::Upright(t.GetObject(), upright, kUprightToggleScale);
        return t.GetObject().Ref();
    };
    auto slider = [&](const char* name, glm::vec2 at, float uprightY, float lo, float hi, bool whole,
                      const char* caption, void (Config::*handler)()) {
        auto& s = ui.MakeSlider(name, &panel, at, lo, hi, whole, caption);
        s.onChange.push_back(CallIgnoring<Config, float>(self, handler));
        // The track lies right of the row's centre.
        UiBuilder::Upright(s.GetObject(), {440, uprightY});
        // The handle is to the track's object, which carries the Slider component. Upright, the
        // track covers 310 to 570 and its caption 155 to 305, so the pair is roughly centred on
        // 360.
        return s.GetObject().Ref();
    };
    // The widgets and the track label exist before the panel's behaviour, which finds the
    // label when it is attached.
    const auto autoCamera =
        toggle("AutoCameraToggle", {kLeft, 560}, {kUprightLeft, 1110}, texts::kAutoCamera, &Config::AutoCamera);
    const auto clockwise =
        toggle("ClockwiseToggle", {kMiddle, 560}, {kUprightRight, 1110}, texts::kClockwise, &Config::RotateClockwise);
    const auto rotateSpeed = slider("RotateSpeedSlider", {kRight, 560}, 710, 0.0f, 20.0f, false, texts::kTurnSpeed,
                                    &Config::CameraRotateSpeed);
    const auto lefthand =
        toggle("LeftTrafficToggle", {kLeft, 464}, {kUprightLeft, 1010}, texts::kLeftTraffic, &Config::TrafficChange);
    const auto ragdoll =
        toggle("RagdollToggle", {kMiddle, 464}, {kUprightRight, 1010}, texts::kRagdolls, &Config::RagDoll);
    const auto upDownSpeed = slider("UpDownSpeedSlider", {kRight, 464}, 610, 0.0f, 20.0f, false, texts::kTiltSpeed,
                                    &Config::CameraUpDownSpeed);
    const auto wheel = toggle("WheelToggle", {kLeft, 368}, {kUprightLeft, 910}, texts::kWheels, &Config::RotateTires);
    // Coaching keeps its own key, apart from the configuration.
    auto& coaching = ui.MakeToggle("CoachingToggle", &panel, {kMiddle, 368}, texts::kCoachingToggle);
    UiBuilder::Upright(coaching.GetObject(), {kUprightRight, 910}, kUprightToggleScale);
    // The behaviour sits on the toggle's own object, so the handler below targets that object and
    // not the panel. No handle to this toggle is passed to Config.
    coaching.GetObject().AddComponent<CoachingSetting>();
    coaching.onChange.push_back(
        CallIgnoring<CoachingSetting, bool>(coaching.GetObject().Ref(), &CoachingSetting::Changed));
    // The one slider here limited to whole numbers, giving six positions from 0 to 5.
    const auto quality =
        slider("QualitySlider", {kRight, 368}, 510, 0.0f, 5.0f, true, texts::kQuality, &Config::Quality);
    const auto sound = toggle("SoundToggle", {kLeft, 272}, {kUprightLeft, 810}, texts::kSound, &Config::Sound);
    const auto ambient =
        toggle("AmbientToggle", {kMiddle, 272}, {kUprightRight, 810}, texts::kAmbience, &Config::Ambient);
    const auto bgm = slider("BGMSlider", {kRight, 272}, 410, 0.0f, 1.0f, false, texts::kMusic, &Config::BGMvolume);
    auto& next = ui.MakeButton("NextBGMButton", &panel, {kLeft, 176}, {160, 44}, texts::kNextTrackButton);
    next.onClick.push_back(Call(self, &Config::NextBGM));
    UiBuilder::Upright(next.GetObject(), {kUprightLeft, 210});
    // Starts empty and is never handed to Config below: Config finds it when attached, so the
    // label must exist by then.
    UiBuilder::Upright(ui.Label("BGMtext", &panel, {kMiddle, 176}, {230, 36}, "", 22.0f), {kUprightRight, 210});
    const auto sfx = slider("SFXSlider", {kRight, 176}, 310, 0.0f, 1.0f, false, texts::kEffects, &Config::SFXvolume);

    auto& abort = ui.MakeButton("AbortButton", &panel, {640, 80}, {220, 48}, texts::kAbort);
    abort.onClick.push_back(Call(self, &Config::AbortPanelOn));
    UiBuilder::Upright(abort.GetObject(), {360, 100});
    // The question covers the whole screen, so no settings row is half hidden beside it.
    Object& confirm = ui.Card("AbortPanel", &panel, {640, 360}, {1280, 720}, {0.2f, 0.05f, 0.05f, 0.97f});
    UiBuilder::Upright(confirm, {360, 640});
    ui.Label("AbortQuestion", &confirm, {640, 410}, {480, 40}, texts::kAbortQuestion, 26.0f);
    // The two answers go to different behaviours: confirming calls Buttons on the in-game
    // controls, cancelling calls Config on this panel.
    ui.MakeButton("AbortConfirmButton", &confirm, {520, 300}, {200, 60}, texts::kConfirm)
        .onClick.push_back(Call(inGameControls, &Buttons::Abort));
    ui.MakeButton("AbortCancelButton", &confirm, {760, 300}, {200, 60}, texts::kCancel)
        .onClick.push_back(Call(self, &Config::AbortPanelOff));
    // Starts hidden, so that the question does not cover the settings until it is asked. Config
    // gets its handle through abortPnl below.
    confirm.SetActive(false);

    // The handles are assigned after AddComponent returns, so code that Config runs while being
    // attached cannot count on them yet. A new widget that Config must read needs its handle
    // assigned here too.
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
