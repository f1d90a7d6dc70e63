#pragma once

#include <array>
#include <variant>

#include "core/game_state.h"
#include "settings/orbit_camera.h"

namespace crossing {

// A stored setting's field, on the shared game state or on the orbit camera, and the value
// it takes on the first run.
template <class Owner, class Value>
struct SettingField {
    Value Owner::*member = nullptr;
    Value firstRun{};
};

// One stored setting: its key in the preference store and the field it fills. Flags are
// stored as 1 or 0, and read as on only when 1.
struct ConfigSetting {
    const char* key = "";
    std::variant<SettingField<SharedGameState, int>, SettingField<SharedGameState, float>,
                 SettingField<SharedGameState, bool>, SettingField<OrbitCamera, int>, SettingField<OrbitCamera, float>>
        field;
};

// Stored as 1 with every save; until then the settings take their first-run values.
inline constexpr const char* kConfiguredKey = "configured";

// Every stored setting, in the order they are loaded and saved. The keys are what earlier
// versions stored, so they never change.
inline constexpr std::array<ConfigSetting, 13> kConfigSettings{{
    {"autoCam", SettingField<SharedGameState, bool>{&SharedGameState::autoCameraOn, false}},
    {"clockwise", SettingField<OrbitCamera, int>{&OrbitCamera::clockwise, 2}},
    {"rotateSpeed", SettingField<OrbitCamera, float>{&OrbitCamera::rotateSpeed, 5.0f}},
    {"upDownSpeed", SettingField<OrbitCamera, float>{&OrbitCamera::upDownSpeed, 5.0f}},
    {"sound", SettingField<SharedGameState, int>{&SharedGameState::soundOn, 1}},
    {"ambient", SettingField<SharedGameState, bool>{&SharedGameState::ambientOn, true}},
    {"bgmNum", SettingField<SharedGameState, int>{&SharedGameState::bgmNumber, 0}},
    {"volumeSE", SettingField<SharedGameState, float>{&SharedGameState::volume3DSE, 0.5f}},
    {"volumeBGM", SettingField<SharedGameState, float>{&SharedGameState::volumeBGM, 0.5f}},
    {"leftTraffic", SettingField<SharedGameState, int>{&SharedGameState::leftTraffic, 1}},
    {"ragDoll", SettingField<SharedGameState, bool>{&SharedGameState::ragDollOn, true}},
    {"rotateTires", SettingField<SharedGameState, bool>{&SharedGameState::rotateTiresOn, true}},
    {"graphics", SettingField<SharedGameState, int>{&SharedGameState::graphicsQuality, 3}},
}};

}  // namespace crossing
