/*
 * Holds the string keys that let behaviours reach objects, operations and scenes without including
 * each other's types. Buttons, for one, finds its objects in Start through the object names and
 * later passes operation names to Scene::Send. The compiler can't check a string against the
 * object or operation it should match, so a rename has to be made on both sides.
 */
#pragma once

#include "platform/runtime/tag.h"

// The names through which behaviours find each other and the content they work on.
namespace crossing::names {

// Tags.
inline const platform::Tag kEnemyTag{"Enemy"};
inline const platform::Tag kCarTag{"Car"};
inline const platform::Tag kDeadTag{"Dead"};
inline const platform::Tag kBodyTag{"Body"};
inline const platform::Tag kSignalForCarTag{"SignalForCar"};
inline const platform::Tag kSpawnPointTag{"SpawnPoint"};
inline const platform::Tag kReversibleTag{"Reversible"};
// Lower case, unlike the other tags: use the constant instead of retyping the string.
inline const platform::Tag kWheelTag{"wheel"};
inline const platform::Tag kSoundManagerTag{"SoundManager"};

// Objects found by name.
inline constexpr const char* kGameController = "GameController";
inline constexpr const char* kCrossroad = "Crossroad";
inline constexpr const char* kSignalForPedestrian1 = "SignalForPedestrian1";
inline constexpr const char* kSignalForPedestrian2 = "SignalForPedestrian2";
inline constexpr const char* kDestination1 = "Destination1";
inline constexpr const char* kDestination2 = "Destination2";
inline constexpr const char* kConsoleText = "ConsoleText";
inline constexpr const char* kKillGUI = "KillGUI";
inline constexpr const char* kSaveGUI = "SaveGUI";
// Buttons toggles this object and also sends it kAbortPanelOff.
inline constexpr const char* kPanelConfig = "PanelConfig";
inline constexpr const char* kBGMtext = "BGMtext";
inline constexpr const char* kMainCamera = "MainCamera";
// Buttons looks this up by its Mask but switches its Image as well, so the object needs both
// components.
inline constexpr const char* kConsoleNormal = "ConsoleNormal";
inline constexpr const char* kConsoleLarge = "ConsoleLarge";
// Not the caption: texts::kPauseButton is a different string under the same identifier, and
// buttons.cpp includes both headers, so keep the namespace in front. The same goes for
// kPlayButton.
inline constexpr const char* kPauseButton = "PauseButton";
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kCriteriaSaveMsg = "CriteriaSaveMsg";
inline constexpr const char* kCriteriaKillMsg = "CriteriaKillMsg";
inline constexpr const char* kCriteriaSave = "CriteriaSave";
inline constexpr const char* kCriteriaKill = "CriteriaKill";
inline constexpr const char* kHighGoodLevel = "HighGoodLevel";
inline constexpr const char* kHighSP = "HighSP";
inline constexpr const char* kHighEvilLevel = "HighEvilLevel";
inline constexpr const char* kHighKP = "HighKP";
inline constexpr const char* kPlayableLevel = "PlayableLevel";

// Operations invoked by name.
inline constexpr const char* kStartSpawn = "StartSpawn";
inline constexpr const char* kStopSpawn = "StopSpawn";
inline constexpr const char* kStartLevel = "StartLevel";
inline constexpr const char* kClearText = "ClearText";
inline constexpr const char* kMessageOn = "MessageOn";
inline constexpr const char* kMessageOff = "MessageOff";
// Buttons::Abort sends this with a std::string, the message for the failure.
inline constexpr const char* kFailed = "Failed";
// Sent without an argument.
inline constexpr const char* kAbortPanelOff = "AbortPanelOff";
inline constexpr const char* kBrinkOff = "BrinkOff";

// Animation parameters.
inline constexpr const char* kStartParameter = "start";

// Scenes.
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kStageScene = "Stage01";

}  // namespace crossing::names
