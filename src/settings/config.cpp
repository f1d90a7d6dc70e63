#include "settings/config.h"

#include <cassert>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "flow/game_controller.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/quality_settings.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "settings/camera_controller.h"

namespace crossing {

namespace {

constexpr const char* kTrackLabel = "改变音乐>  ";

// The panel's widgets are part of the scene contract: a missing one is a scene bug.
template <class T>
T& On(const platform::ObjectRef& ref) {
    platform::Object* object = ref.Get();
    assert(object != nullptr && "settings panel reference not set");
    T* found = object->GetComponent<T>();
    assert(found != nullptr && "settings panel reference lacks its component");
    return *found;
}

}  // namespace

void Config::Awake() {
    if (platform::Object* label = Find(names::kBGMtext)) bgmText = label->Ref();
    configKey = {"configured", "autoCam",  "clockwise", "rotateSpeed", "upDownSpeed", "sound",       "ambient",
                 "bgmNum",     "volumeSE", "volumeBGM", "leftTraffic", "ragDoll",     "rotateTires", "graphics"};
}

// The scene sets abortPnl after the component exists, so it is hidden here rather than
// in Awake.
void Config::Start() { AbortPanelOff(); }

const platform::OperationTable& Config::Operations() const {
    using platform::Op;
    static const platform::OperationTable table{
        Op("LoadConfig", &Config::LoadConfig),
        Op("SaveConfig", &Config::SaveConfig),
        Op("RevisePanelValues", &Config::RevisePanelValues),
        Op("RagDoll", &Config::RagDoll),
        Op("RotateTires", &Config::RotateTires),
        Op("AutoCamera", &Config::AutoCamera),
        Op("CameraRotateSpeed", &Config::CameraRotateSpeed),
        Op("CameraUpDownSpeed", &Config::CameraUpDownSpeed),
        Op("RotateClockwise", &Config::RotateClockwise),
        Op("Sound", &Config::Sound),
        Op("BGMvolume", &Config::BGMvolume),
        Op("SFXvolume", &Config::SFXvolume),
        Op("Ambient", &Config::Ambient),
        Op("NextBGM", &Config::NextBGM),
        Op("TrafficChange", &Config::TrafficChange),
        Op("Quality", &Config::Quality),
        Op("AbortPanelOn", &Config::AbortPanelOn),
        Op("AbortPanelOff", &Config::AbortPanelOff),
    };
    return table;
}

void Config::LoadConfig() {
    auto& store = GetScene().Shared<platform::PreferenceStore>();
    auto& game = Game(*this);
    CameraController& orbit = Orbit();
    if (store.GetInt(configKey[0]) != 0) {
        game.autoCameraOn = store.GetInt(configKey[1]) == 1;
        orbit.clockwise = store.GetInt(configKey[2]);
        orbit.rotateSpeed = store.GetFloat(configKey[3]);
        orbit.upDownSpeed = store.GetFloat(configKey[4]);
        game.soundOn = store.GetInt(configKey[5]);
        game.ambientOn = store.GetInt(configKey[6]) == 1;
        Driver().AmbientSound(game.ambientOn);
        game.bgmNumber = store.GetInt(configKey[7]);
        game.volume3DSE = store.GetFloat(configKey[8]);
        game.volume2DSE = game.volume3DSE * 0.5f;
        game.volumeBGM = store.GetFloat(configKey[9]);
        game.leftTraffic = store.GetInt(configKey[10]);
        game.ragDollOn = store.GetInt(configKey[11]) == 1;
        game.rotateTiresOn = store.GetInt(configKey[12]) == 1;
        game.graphicsQuality = store.GetInt(configKey[13]);
        ApplyQuality();
        GetScene().log.Write("Data Loaded");
    } else {
        game.autoCameraOn = false;
        orbit.clockwise = 2;
        orbit.rotateSpeed = 5.0f;
        orbit.upDownSpeed = 5.0f;
        game.soundOn = 1;
        game.ambientOn = true;
        game.bgmNumber = 0;
        game.volume3DSE = 0.5f;
        game.volume2DSE = 0.25f;
        game.volumeBGM = 0.5f;
        game.leftTraffic = 1;
        game.ragDollOn = true;
        game.rotateTiresOn = true;
        game.graphicsQuality = 3;
        GetScene().log.Write("Configure set to default");
    }
    RevisePanelValues();
}

void Config::SaveConfig() {
    auto& store = GetScene().Shared<platform::PreferenceStore>();
    const auto& game = Game(*this);
    const CameraController& orbit = Orbit();
    store.SetInt(configKey[0], 1);
    store.SetInt(configKey[1], game.autoCameraOn ? 1 : 0);
    store.SetInt(configKey[2], orbit.clockwise);
    store.SetFloat(configKey[3], orbit.rotateSpeed);
    store.SetFloat(configKey[4], orbit.upDownSpeed);
    store.SetInt(configKey[5], game.soundOn);
    store.SetInt(configKey[6], game.ambientOn ? 1 : 0);
    store.SetInt(configKey[7], game.bgmNumber);
    store.SetFloat(configKey[8], game.volume3DSE);
    store.SetFloat(configKey[9], game.volumeBGM);
    store.SetInt(configKey[10], game.leftTraffic);
    store.SetInt(configKey[11], game.ragDollOn ? 1 : 0);
    store.SetInt(configKey[12], game.rotateTiresOn ? 1 : 0);
    store.SetInt(configKey[13], game.graphicsQuality);
}

void Config::RevisePanelValues() {
    const auto& game = Game(*this);
    const CameraController& orbit = Orbit();
    On<platform::Toggle>(autoCameraCheck).SetIsOn(game.autoCameraOn);
    On<platform::Toggle>(clockwiseCheck).SetIsOn(orbit.clockwise == 2);
    AcceptAutoCameraInput(game.autoCameraOn);
    On<platform::Slider>(rotateSpeedSlider).SetValue(orbit.rotateSpeed);
    On<platform::Slider>(upDownSpeedSlider).SetValue(orbit.upDownSpeed);
    On<platform::Slider>(sfxSlider).SetValue(game.volume3DSE);
    On<platform::Slider>(bgmSlider).SetValue(game.volumeBGM);
    On<platform::Toggle>(soundCheck).SetIsOn(game.soundOn == 1);
    AcceptSoundInput(game.soundOn == 1);
    On<platform::Toggle>(ambientCheck).SetIsOn(game.ambientOn);
    On<platform::Toggle>(lefthandCheck).SetIsOn(game.leftTraffic == 1);
    On<platform::Toggle>(ragdollCheck).SetIsOn(game.ragDollOn);
    On<platform::Toggle>(wheelCheck).SetIsOn(game.rotateTiresOn);
    ShowTrack();
    On<platform::Slider>(qualitySlider).SetValue(static_cast<float>(game.graphicsQuality));
}

void Config::RagDoll() {
    Game(*this).ragDollOn = On<platform::Toggle>(ragdollCheck).IsOn();
    SaveConfig();
}

void Config::RotateTires() {
    Game(*this).rotateTiresOn = On<platform::Toggle>(wheelCheck).IsOn();
    SaveConfig();
}

void Config::AutoCamera() {
    auto& game = Game(*this);
    game.autoCameraOn = On<platform::Toggle>(autoCameraCheck).IsOn();
    AcceptAutoCameraInput(game.autoCameraOn);
    SaveConfig();
}

void Config::CameraRotateSpeed() {
    Orbit().rotateSpeed = On<platform::Slider>(rotateSpeedSlider).Value();
    SaveConfig();
}

void Config::CameraUpDownSpeed() {
    Orbit().upDownSpeed = On<platform::Slider>(upDownSpeedSlider).Value();
    SaveConfig();
}

void Config::RotateClockwise() {
    Orbit().clockwise = On<platform::Toggle>(clockwiseCheck).IsOn() ? 2 : -2;
    SaveConfig();
}

void Config::Sound() {
    auto& game = Game(*this);
    game.soundOn = On<platform::Toggle>(soundCheck).IsOn() ? 1 : 0;
    AcceptSoundInput(game.soundOn == 1);
    BGMvolume();
    Driver().AmbientSound(game.ambientOn);
    SaveConfig();
}

void Config::BGMvolume() {
    Driver().BGMvolume(On<platform::Slider>(bgmSlider).Value());
    SaveConfig();
}

void Config::SFXvolume() {
    auto& game = Game(*this);
    game.volume3DSE = On<platform::Slider>(sfxSlider).Value();
    game.volume2DSE = game.volume3DSE * 0.5f;
    SaveConfig();
}

void Config::Ambient() {
    auto& game = Game(*this);
    game.ambientOn = On<platform::Toggle>(ambientCheck).IsOn();
    Driver().AmbientSound(game.ambientOn);
    SaveConfig();
}

void Config::NextBGM() {
    platform::Object* driver = gameController.Get();
    assert(driver != nullptr && "settings panel has no game driver");
    GetScene().Send(*driver, names::kNextBGM);
    ShowTrack();
    SaveConfig();
}

void Config::TrafficChange() {
    Game(*this).leftTraffic = On<platform::Toggle>(lefthandCheck).IsOn() ? 1 : -1;
    SaveConfig();
}

void Config::Quality() {
    Game(*this).graphicsQuality = static_cast<int>(On<platform::Slider>(qualitySlider).Value());
    ApplyQuality();
    SaveConfig();
}

void Config::AbortPanelOn() {
    if (Game(*this).state != GameState::PLAYING) return;
    if (platform::Object* panel = abortPnl.Get()) panel->SetActive(true);
}

void Config::AbortPanelOff() {
    if (platform::Object* panel = abortPnl.Get()) panel->SetActive(false);
}

GameController& Config::Driver() const { return On<GameController>(gameController); }

CameraController& Config::Orbit() const { return On<CameraController>(cameraPivot); }

void Config::ShowTrack() {
    // Widened so that a stored number at the top of the int range cannot overflow.
    const long long shown = static_cast<long long>(Game(*this).bgmNumber) + 1;
    On<platform::Text>(bgmText).text = kTrackLabel + std::to_string(shown);
}

// The store keeps whatever level was chosen; only the applied preset is kept in range.
void Config::ApplyQuality() {
    GetScene().Shared<platform::QualitySettings>().SetLevel(Game(*this).graphicsQuality, GetScene().log);
}

void Config::AcceptAutoCameraInput(bool accept) {
    On<platform::Slider>(rotateSpeedSlider).interactable = accept;
    On<platform::Slider>(upDownSpeedSlider).interactable = accept;
    On<platform::Toggle>(clockwiseCheck).interactable = accept;
}

void Config::AcceptSoundInput(bool accept) {
    On<platform::Slider>(bgmSlider).interactable = accept;
    On<platform::Slider>(sfxSlider).interactable = accept;
    On<platform::Toggle>(ambientCheck).interactable = accept;
    On<platform::Button>(nextBGM).interactable = accept;
}

}  // namespace crossing
