/*
 * Moves settings between three places: the preference store, the live fields on the game state and
 * orbit camera, and the panel's widgets. One table of settings drives both loading and saving, so
 * neither LoadConfig nor SaveConfig names the fields one by one. LoadConfig fills the fields,
 * notes them in the shared baseline and then refreshes the widgets. After that each value handler
 * copies its widget into a field and calls SaveConfig, which compares every field with the
 * baseline and writes only the differences.
 */
#include "settings/config.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <type_traits>

#include "core/game_context.h"
#include "core/player_texts.h"
#include "core/scene_names.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/dev_log.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/quality_settings.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "settings/camera_controller.h"
#include "settings/config_settings.h"

namespace crossing {

namespace {

constexpr const char* kTrackLabel = texts::kNextTrack;
// The music has four tracks, 0 to 3.
constexpr int kLastTrack = 3;
// Effects heard without a place play at half the positional effects volume.
constexpr float kFlatEffectsShare = 0.5f;

// What the stored settings fill in; the orbit camera may be missing.
struct SettingOwners {
    SharedGameState* game = nullptr;
    OrbitCamera* orbit = nullptr;
};

template <class Owner>
Owner* OwnerIn(const SettingOwners& owners) {
    // The two branches return different pointer types, so the choice has to be made at compile
    // time; an ordinary if would not compile.
    if constexpr (std::is_same_v<Owner, SharedGameState>)
        return owners.game;
    else
        return owners.orbit;
}

// Calls apply(key, field, setting) for every setting whose owner is there, in table order.
template <class Apply>
void ForEachSetting(const SettingOwners& owners, Apply apply) {
    for (const ConfigSetting& setting : kConfigSettings) {
        // The alternative held by the variant fixes Owner and Value, so apply is instantiated once
        // per kind of field and always gets a correctly typed reference.
        std::visit(
            [&]<class Owner, class Value>(const SettingField<Owner, Value>& f) {
                // With no orbit camera its settings are skipped on load and save alike, so their
                // stored values stay untouched.
                if (Owner* owner = OwnerIn<Owner>(owners)) apply(setting.key, owner->*f.member, f);
            },
            setting.field);
    }
}

// The shortest text that reads back as the number: 0.8f shows as 0.8.
std::string Shown(float value) { return platform::ShortestText(value); }
std::string Shown(int value) { return std::to_string(value); }

// What the widget of a checked setting can produce, in words.
template <class Owner, class Value>
std::string Producible(const SettingField<Owner, Value>& f) {
    // Must describe the same set that Produces accepts, since the log line quotes it as the reason
    // for refusing a value.
    if (f.check == StoredCheck::Either) return Shown(f.low) + " or " + Shown(f.high);
    return std::string(std::is_same_v<Value, float> ? "a number" : "a whole number") + " from " + Shown(f.low) +
           " to " + Shown(f.high);
}

template <class Owner, class Value>
bool Produces(const SettingField<Owner, Value>& f, double value) {
    // NaN and the infinities are refused first, so the comparisons below see only finite numbers.
    if (!std::isfinite(value)) return false;
    const auto low = static_cast<double>(f.low);
    const auto high = static_cast<double>(f.high);
    if (f.check == StoredCheck::Either) return value == low || value == high;
    // For an int setting 1.0 passes and 0.5 does not, even though 0.5 may lie between low and
    // high.
    if (!std::is_same_v<Value, float> && value != std::trunc(value)) return false;
    return value >= low && value <= high;
}

// A setting taken as stored: a flag is on only when 1, and a missing key or one of the
// other kind reads as 0.
template <class Value>
Value AsStored(const platform::PreferenceValue* stored) {
    if constexpr (std::is_same_v<Value, bool>) {
        // Variants holding different kinds are never equal, so a flag stored as the float 1.0
        // reads as off.
        return stored != nullptr && *stored == platform::PreferenceValue(1);
    } else {
        // get_if gives null when the other kind is held: a track number stored as the float 2.0
        // reads as 0, not 2.
        const Value* value = stored != nullptr ? std::get_if<Value>(stored) : nullptr;
        return value != nullptr ? *value : Value{};
    }
}

// The stored value of a setting. A checked one the widget could not have produced, whichever
// kind it was stored as, gives its first-run value and one developer-log line naming the key.
template <class Owner, class Value>
Value Read(const std::map<std::string, platform::PreferenceValue>& stored, const char* key,
           const SettingField<Owner, Value>& f, platform::DevLog& log) {
    const auto found = stored.find(key);
    // Each copy of the game stores only the settings its player changed.
    if (found == stored.end()) return f.firstRun;
    const platform::PreferenceValue* value = &found->second;
    // Flags skip the check altogether, at compile time, and go straight to AsStored.
    if constexpr (!std::is_same_v<Value, bool>) {
        if (f.check != StoredCheck::AsIs) {
            std::string problem = "is missing";
            if (value != nullptr) {
                // An int or a float widens to double without loss, so a volume stored as the int 1
                // is accepted and becomes 1.0f. The cast back happens only after Produces has
                // agreed, which keeps the number within the field's range.
                const double number = std::visit([](auto v) { return static_cast<double>(v); }, *value);
                if (Produces(f, number)) return static_cast<Value>(number);
                problem = "is " + std::visit([](auto v) { return Shown(v); }, *value) + ", not " + Producible(f);
            }
            log.Write(std::string("Stored setting \"") + key + "\" " + problem + "; using " + Shown(f.firstRun) +
                      " instead");
            // Only the value in use is replaced. The store keeps the refused one until the player
            // changes this setting, because LoadConfig notes the replacement as the baseline.
            return f.firstRun;
        }
    }
    return AsStored<Value>(value);
}

// A flag has to be stored as an int, because AsStored compares it with the int 1.
platform::PreferenceValue Stored(bool value) { return value ? 1 : 0; }
platform::PreferenceValue Stored(int value) { return value; }
platform::PreferenceValue Stored(float value) { return value; }

// Keeps the kind of the value. An unchecked int setting written as a float would read back as 0 on
// the next load.
void Write(platform::PreferenceStore& store, const char* key, const platform::PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value))
        store.SetInt(key, *number);
    else
        store.SetFloat(key, std::get<float>(value));
}

}  // namespace

void Config::Awake() { bgmText = HandleOf(FindComponent<platform::Text>(names::kBGMtext)); }

// The scene sets abortPnl after the component exists, so it is hidden here rather than
// in Awake.
void Config::Start() { AbortPanelOff(); }

const platform::OperationTable& Config::Operations() const {
    using platform::Op;
    // Built on the first call and shared by every Config, which works because the entries are
    // member pointers and hold no object.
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
    // Orbit may return null here; ForEachSetting then passes over the camera's settings.
    const SettingOwners owners{&game, Orbit()};
    // The configured key is written by SaveConfig alone. KeepMachineQuality leaves it unset, so a
    // machine with nothing but a stored quality level still takes the other branch.
    if (store.GetInt(kConfiguredKey) != 0) {
        const auto stored = store.All();
        ForEachSetting(owners, [&](const char* key, auto& field, const auto& setting) {
            field = Read(stored, key, setting, GetScene().log);
        });
        // The flat effects volume is not in the table, so it has to be derived again after each
        // load: a stored 0.5 gives 0.25.
        game.volume2DSE = game.volume3DSE * kFlatEffectsShare;
        ApplyQuality();
        GetScene().log.Write("Data Loaded");
    } else {
        // Nothing is written to the store here. The defaults become the baseline below, so a later
        // save does not store them either, and Read supplies them again for the missing keys.
        ForEachSetting(owners, [](const char*, auto& field, const auto& setting) { field = setting.firstRun; });
        game.volume2DSE = game.volume3DSE * kFlatEffectsShare;
        // Stored alone by an earlier first run for this machine.
        if (store.HasKey(kGraphicsKey)) {
            game.graphicsQuality = store.GetInt(kGraphicsKey, game.graphicsQuality);
            ApplyQuality();
        }
        GetScene().log.Write("Configure set to default");
    }
    // Runs after both branches, once every field has its final value. It notes what is in use
    // rather than what was stored; noting it earlier would make loaded values look like changes by
    // the player.
    ForEachSetting(owners, [&](const char* key, const auto& field, const auto&) { saved.Note(key, Stored(field)); });
    RevisePanelValues();
}

void Config::SaveConfig() {
    auto& store = GetScene().Shared<platform::PreferenceStore>();
    // Set even when no setting changed, so the next load takes the stored branch and fills the
    // gaps with first-run values.
    store.SetInt(kConfiguredKey, 1);
    ForEachSetting({&Game(*this), Orbit()}, [&](const char* key, const auto& field, const auto&) {
        if (saved.Changed(key, Stored(field))) Write(store, key, Stored(field));
    });
}

// Copies the fields to the widgets, the opposite direction to the handlers, and makes the
// dependent widgets usable or not to match the two switches. The camera widgets are left as they
// are when there is no orbit camera.
void Config::RevisePanelValues() {
    const auto& game = Game(*this);
    const CameraController* orbit = Orbit();
    ShowToggle(autoCameraCheck, "autoCameraCheck", game.autoCameraOn);
    if (orbit != nullptr) ShowToggle(clockwiseCheck, "clockwiseCheck", orbit->clockwise == OrbitCamera::kClockwise);
    AcceptAutoCameraInput(game.autoCameraOn);
    if (orbit != nullptr) {
        ShowSlider(rotateSpeedSlider, "rotateSpeedSlider", orbit->rotateSpeed);
        ShowSlider(upDownSpeedSlider, "upDownSpeedSlider", orbit->upDownSpeed);
    }
    ShowSlider(sfxSlider, "sfxSlider", game.volume3DSE);
    ShowSlider(bgmSlider, "bgmSlider", game.volumeBGM);
    ShowToggle(soundCheck, "soundCheck", game.soundOn == kSoundOn);
    AcceptSoundInput(game.soundOn == kSoundOn);
    ShowToggle(ambientCheck, "ambientCheck", game.ambientOn);
    ShowToggle(lefthandCheck, "lefthandCheck", game.leftTraffic == kLeftHandTraffic);
    ShowToggle(ragdollCheck, "ragdollCheck", game.ragDollOn);
    ShowToggle(wheelCheck, "wheelCheck", game.rotateTiresOn);
    ShowTrack();
    ShowSlider(qualitySlider, "qualitySlider", static_cast<float>(game.graphicsQuality));
}

void Config::KeepMachineQuality(int level) {
    // Clamped before it is stored, unlike the slider's path through Quality, and the same clamped
    // level then picks the preset name for the log.
    level = platform::QualitySettings::Clamped(level);
    Game(*this).graphicsQuality = level;
    ApplyQuality();
    ShowSlider(qualitySlider, "qualitySlider", static_cast<float>(level));
    auto& store = GetScene().Shared<platform::PreferenceStore>();
    store.SetInt(kGraphicsKey, level);
    // Noted because this write goes round SaveConfig; the baseline must match the store, or the
    // next save would take the level for a change.
    saved.Note(kGraphicsKey, level);
    // Made permanent at once: the choice is worth keeping even if this run does not end well.
    store.Flush();
    const char* name = platform::QualitySettings::Preset(level).name;
    GetScene().log.Write("Quality " + std::to_string(level) + " (" + name + ") chosen for this machine");
}

void Config::RagDoll() {
    if (auto* toggle = Wired<platform::Toggle>(*this, ragdollCheck, "ragdollCheck"))
        Game(*this).ragDollOn = toggle->IsOn();
    SaveConfig();
}

void Config::RotateTires() {
    if (auto* toggle = Wired<platform::Toggle>(*this, wheelCheck, "wheelCheck"))
        Game(*this).rotateTiresOn = toggle->IsOn();
    SaveConfig();
}

void Config::AutoCamera() {
    auto& game = Game(*this);
    if (auto* toggle = Wired<platform::Toggle>(*this, autoCameraCheck, "autoCameraCheck"))
        game.autoCameraOn = toggle->IsOn();
    // Uses the field rather than the toggle, so the dependent widgets still follow the current
    // state when the toggle is missing.
    AcceptAutoCameraInput(game.autoCameraOn);
    SaveConfig();
}

void Config::CameraRotateSpeed() {
    auto* slider = Wired<platform::Slider>(*this, rotateSpeedSlider, "rotateSpeedSlider");
    CameraController* orbit = Orbit();
    // Needs both the slider and the camera; if either is missing the old speed stays and the save
    // finds no change in it.
    if (slider != nullptr && orbit != nullptr) orbit->rotateSpeed = slider->Value();
    SaveConfig();
}

void Config::CameraUpDownSpeed() {
    auto* slider = Wired<platform::Slider>(*this, upDownSpeedSlider, "upDownSpeedSlider");
    CameraController* orbit = Orbit();
    if (slider != nullptr && orbit != nullptr) orbit->upDownSpeed = slider->Value();
    SaveConfig();
}

void Config::RotateClockwise() {
    auto* toggle = Wired<platform::Toggle>(*this, clockwiseCheck, "clockwiseCheck");
    CameraController* orbit = Orbit();
    if (toggle != nullptr && orbit != nullptr)
        orbit->clockwise = toggle->IsOn() ? OrbitCamera::kClockwise : OrbitCamera::kAnticlockwise;
    SaveConfig();
}

void Config::Sound() {
    auto& game = Game(*this);
    if (auto* toggle = Wired<platform::Toggle>(*this, soundCheck, "soundCheck"))
        game.soundOn = toggle->IsOn() ? kSoundOn : kSoundOff;
    AcceptSoundInput(game.soundOn == kSoundOn);
    // Takes the music slider's value again, so switching the sound also brings volumeBGM into line
    // with what the panel shows.
    BGMvolume();
    SaveConfig();
}

void Config::BGMvolume() {
    if (auto* slider = Wired<platform::Slider>(*this, bgmSlider, "bgmSlider")) Game(*this).volumeBGM = slider->Value();
    SaveConfig();
}

void Config::SFXvolume() {
    auto& game = Game(*this);
    if (auto* slider = Wired<platform::Slider>(*this, sfxSlider, "sfxSlider")) {
        game.volume3DSE = slider->Value();
        // Both effects volumes must change together, since only volume3DSE is stored: a slider at
        // 0.8 gives 0.4 for flat effects.
        game.volume2DSE = game.volume3DSE * kFlatEffectsShare;
    }
    SaveConfig();
}

void Config::Ambient() {
    auto& game = Game(*this);
    if (auto* toggle = Wired<platform::Toggle>(*this, ambientCheck, "ambientCheck")) game.ambientOn = toggle->IsOn();
    SaveConfig();
}

void Config::NextBGM() {
    auto& game = Game(*this);
    // Steps 0, 1, 2, 3 and back to 0. The track number is loaded unchecked, so comparing with >=
    // also brings a stored 9 back to 0.
    game.bgmNumber = game.bgmNumber >= kLastTrack ? 0 : game.bgmNumber + 1;
    ShowTrack();
    SaveConfig();
}

void Config::TrafficChange() {
    if (auto* toggle = Wired<platform::Toggle>(*this, lefthandCheck, "lefthandCheck"))
        Game(*this).leftTraffic = toggle->IsOn() ? kLeftHandTraffic : kRightHandTraffic;
    SaveConfig();
}

void Config::Quality() {
    // The cast drops the fraction, so a slider at 2.9 selects level 2.
    if (auto* slider = Wired<platform::Slider>(*this, qualitySlider, "qualitySlider"))
        Game(*this).graphicsQuality = static_cast<int>(slider->Value());
    ApplyQuality();
    SaveConfig();
}

void Config::AbortPanelOn() {
    // Ignored outside play, so the panel can be opened only while a level is running;
    // AbortPanelOff has no such condition.
    if (Game(*this).state != GameState::PLAYING) return;
    SetShown(abortPnl, true);
}

void Config::AbortPanelOff() { SetShown(abortPnl, false); }

// Null when cameraPivot is empty or carries no CameraController, so callers test the result before
// using it.
CameraController* Config::Orbit() const { return Wired<CameraController>(*this, cameraPivot, "cameraPivot"); }

// A missing label was reported when Awake looked it up.
void Config::ShowTrack() {
    auto* label = platform::ComponentOf<platform::Text>(bgmText);
    if (label == nullptr) return;
    // Widened so that a stored number at the top of the int range cannot overflow.
    const long long shown = static_cast<long long>(Game(*this).bgmNumber) + 1;
    // Tracks count from 0 in the state and from 1 on the label, so track 3 shows as 4.
    label->text = kTrackLabel + std::to_string(shown);
}

// The store keeps whatever level was chosen; only the applied preset is kept in range.
void Config::ApplyQuality() {
    GetScene().Shared<platform::QualitySettings>().SetLevel(Game(*this).graphicsQuality, GetScene().log);
}

void Config::ShowToggle(const platform::ObjectRef& widget, const char* handleName, bool on) {
    if (auto* toggle = Wired<platform::Toggle>(*this, widget, handleName)) toggle->SetIsOn(on);
}

void Config::ShowSlider(const platform::ObjectRef& widget, const char* handleName, float value) {
    if (auto* slider = Wired<platform::Slider>(*this, widget, handleName)) slider->SetValue(value);
}

// W is the widget's own type, named by the caller, since sliders, toggles and buttons are looked
// up as different components.
template <class W>
void Config::Accept(const platform::ObjectRef& widget, const char* handleName, bool accept) {
    if (auto* found = Wired<W>(*this, widget, handleName)) found->interactable = accept;
}

// The autoCameraCheck toggle is deliberately not in this list: it must stay usable, or the player
// could not switch the automatic camera back on.
void Config::AcceptAutoCameraInput(bool accept) {
    Accept<platform::Slider>(rotateSpeedSlider, "rotateSpeedSlider", accept);
    Accept<platform::Slider>(upDownSpeedSlider, "upDownSpeedSlider", accept);
    Accept<platform::Toggle>(clockwiseCheck, "clockwiseCheck", accept);
}

// soundCheck stays out for the same reason; everything here depends on it.
void Config::AcceptSoundInput(bool accept) {
    Accept<platform::Slider>(bgmSlider, "bgmSlider", accept);
    Accept<platform::Slider>(sfxSlider, "sfxSlider", accept);
    Accept<platform::Toggle>(ambientCheck, "ambientCheck", accept);
    Accept<platform::Button>(nextBGM, "nextBGM", accept);
}

}  // namespace crossing
