#pragma once

#include <array>
#include <variant>

#include "core/game_state.h"
#include "settings/orbit_camera.h"

namespace crossing {

// A stored setting's field, on the shared game state or on the orbit camera, the value it
// takes on the first run, and what the settings panel's widget for it can produce: every
// value from low to high (whole numbers for an int or a flag), or only low and high for a
// toggle between two values. A stored value the widget cannot produce is not used: it could
// blank the view, collapse the road or multiply every volume.
template <class Owner, class Value>
struct SettingField {
    Value Owner::*member = nullptr;
    Value firstRun{};
    Value low{};
    Value high{};
    bool onlyEnds = false;
};

// One stored setting: its key in the preference store and the field it fills. Flags are
// stored as 1 or 0.
struct ConfigSetting {
    const char* key = "";
    std::variant<SettingField<SharedGameState, int>, SettingField<SharedGameState, float>,
                 SettingField<SharedGameState, bool>, SettingField<OrbitCamera, int>, SettingField<OrbitCamera, float>>
        field;
};

// The ends of the panel's sliders and the next-track button's cycle.
inline constexpr float kMostCameraSpeed = 20.0f;
inline constexpr int kLastTrack = 3;
inline constexpr int kBestQuality = 5;

// Stored as 1 with every save; until then the settings take their first-run values.
inline constexpr const char* kConfiguredKey = "configured";

// Every stored setting, in the order they are loaded and saved. The keys are what earlier
// versions stored, so they never change.
inline constexpr std::array<ConfigSetting, 13> kConfigSettings{{
    {"autoCam", SettingField<SharedGameState, bool>{&SharedGameState::autoCameraOn, false, false, true}},
    {"clockwise", SettingField<OrbitCamera, int>{&OrbitCamera::clockwise, OrbitCamera::kClockwise,
                                                 OrbitCamera::kAnticlockwise, OrbitCamera::kClockwise, true}},
    {"rotateSpeed", SettingField<OrbitCamera, float>{&OrbitCamera::rotateSpeed, 5.0f, 0.0f, kMostCameraSpeed}},
    {"upDownSpeed", SettingField<OrbitCamera, float>{&OrbitCamera::upDownSpeed, 5.0f, 0.0f, kMostCameraSpeed}},
    {"sound", SettingField<SharedGameState, int>{&SharedGameState::soundOn, kSoundOn, kSoundOff, kSoundOn}},
    {"ambient", SettingField<SharedGameState, bool>{&SharedGameState::ambientOn, true, false, true}},
    {"bgmNum", SettingField<SharedGameState, int>{&SharedGameState::bgmNumber, 0, 0, kLastTrack}},
    {"volumeSE", SettingField<SharedGameState, float>{&SharedGameState::volume3DSE, 0.5f, 0.0f, 1.0f}},
    {"volumeBGM", SettingField<SharedGameState, float>{&SharedGameState::volumeBGM, 0.5f, 0.0f, 1.0f}},
    {"leftTraffic", SettingField<SharedGameState, int>{&SharedGameState::leftTraffic, kLeftHandTraffic,
                                                       kRightHandTraffic, kLeftHandTraffic, true}},
    {"ragDoll", SettingField<SharedGameState, bool>{&SharedGameState::ragDollOn, true, false, true}},
    {"rotateTires", SettingField<SharedGameState, bool>{&SharedGameState::rotateTiresOn, true, false, true}},
    {"graphics", SettingField<SharedGameState, int>{&SharedGameState::graphicsQuality, 3, 0, kBestQuality}},
}};

}  // namespace crossing
