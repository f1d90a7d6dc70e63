#pragma once

#include <array>
#include <variant>

#include "core/game_state.h"
#include "settings/orbit_camera.h"

namespace crossing {

// How a stored setting is checked before it is used. AsIs: taken as stored, as the game has
// always done where its users keep it in range themselves (the music track, the quality
// level) or read it as on only when 1 (the flags). Between and Either: only what the settings
// panel's widget can produce, every value from low to high (whole numbers for an int), or
// low or high; anything else could blank the view, collapse the road or multiply every volume.
enum class StoredCheck { AsIs, Between, Either };

// A stored setting's field, on the shared game state or on the orbit camera, the value it
// takes on the first run, and how a stored value is checked.
template <class Owner, class Value>
struct SettingField {
    Value Owner::*member = nullptr;
    Value firstRun{};
    StoredCheck check = StoredCheck::AsIs;
    Value low{};
    Value high{};
};

// One stored setting: its key in the preference store and the field it fills. Flags are
// stored as 1 or 0, and read as on only when 1.
struct ConfigSetting {
    const char* key = "";
    std::variant<SettingField<SharedGameState, int>, SettingField<SharedGameState, float>,
                 SettingField<SharedGameState, bool>, SettingField<OrbitCamera, int>, SettingField<OrbitCamera, float>>
        field;
};

// The top of the panel's camera speed sliders.
inline constexpr float kMostCameraSpeed = 20.0f;

// Stored as 1 with every save; until then the settings take their first-run values.
inline constexpr const char* kConfiguredKey = "configured";
// The quality level; a first run may store it alone (settings/first_run_quality.h).
inline constexpr const char* kGraphicsKey = "graphics";

// Every stored setting, in the order they are loaded and saved. The keys are what earlier
// versions stored, so they never change.
inline constexpr std::array<ConfigSetting, 13> kConfigSettings{{
    {"autoCam", SettingField<SharedGameState, bool>{&SharedGameState::autoCameraOn, false}},
    {"clockwise", SettingField<OrbitCamera, int>{&OrbitCamera::clockwise, OrbitCamera::kClockwise, StoredCheck::Either,
                                                 OrbitCamera::kAnticlockwise, OrbitCamera::kClockwise}},
    {"rotateSpeed",
     SettingField<OrbitCamera, float>{&OrbitCamera::rotateSpeed, 5.0f, StoredCheck::Between, 0.0f, kMostCameraSpeed}},
    {"upDownSpeed",
     SettingField<OrbitCamera, float>{&OrbitCamera::upDownSpeed, 5.0f, StoredCheck::Between, 0.0f, kMostCameraSpeed}},
    {"sound", SettingField<SharedGameState, int>{&SharedGameState::soundOn, kSoundOn, StoredCheck::Between, kSoundOff,
                                                 kSoundOn}},
    {"ambient", SettingField<SharedGameState, bool>{&SharedGameState::ambientOn, true}},
    {"bgmNum", SettingField<SharedGameState, int>{&SharedGameState::bgmNumber, 0}},
    {"volumeSE",
     SettingField<SharedGameState, float>{&SharedGameState::volume3DSE, 0.5f, StoredCheck::Between, 0.0f, 1.0f}},
    {"volumeBGM",
     SettingField<SharedGameState, float>{&SharedGameState::volumeBGM, 0.5f, StoredCheck::Between, 0.0f, 1.0f}},
    {"leftTraffic", SettingField<SharedGameState, int>{&SharedGameState::leftTraffic, kLeftHandTraffic,
                                                       StoredCheck::Either, kRightHandTraffic, kLeftHandTraffic}},
    {"ragDoll", SettingField<SharedGameState, bool>{&SharedGameState::ragDollOn, true}},
    {"rotateTires", SettingField<SharedGameState, bool>{&SharedGameState::rotateTiresOn, true}},
    {kGraphicsKey, SettingField<SharedGameState, int>{&SharedGameState::graphicsQuality, 3}},
}};

}  // namespace crossing
