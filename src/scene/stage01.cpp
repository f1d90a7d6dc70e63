/*
 * Assembles the game scene around one driver object. The controller and the camera pivot come
 * first because the interface is built with references to both; the interface then hands back
 * references to its own parts, which are copied into the driver last. One set of clips serves the
 * driver, the sound manager and the junction.
 */
#include "scene/stage01.h"

#include "flow/game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/camera.h"
#include "platform/runtime/scene.h"
#include "scene/audio_clips.h"
#include "scene/interface.h"
#include "scene/junction.h"
#include "scene/sound_manager_object.h"
#include "settings/camera_controller.h"
#include "settings/first_run_quality.h"

namespace crossing::scene {

using platform::Object;

namespace {

Object& BuildCamera(platform::Scene& scene) {
    Object& pivot = scene.CreateObject("CameraPivot");
    pivot.transform.localRotation = platform::FromEulerDegrees({40.0f, 0.0f, 0.0f});
    Object& camera = scene.CreateObject("MainCamera", &pivot);
    // Being a child of the pivot, the camera keeps its distance of 55 as the pivot turns. At the
    // starting tilt of 40 degrees it sits about 35 above the pivot and 42 behind it.
    camera.transform.localPosition = {0.0f, 0.0f, -55.0f};
    camera.AddComponent<platform::Camera>(45.0f);
    pivot.AddComponent<CameraController>();
    return pivot;
}

Object& BuildGameController(platform::Scene& scene, const GameClips& clips) {
    Object& object = scene.CreateObject("GameController");
    object.AddComponent<platform::AudioSource>(clips.ambience, true);
    // Needs at least one music clip; the same clip also heads the driver's bgm list below.
    object.AddComponent<platform::AudioSource>(clips.music[0], true);
    object.AddComponent<platform::AudioSource>(clips.levelUp);
    auto& driver = object.AddComponent<GameController>();
    driver.bgm.assign(clips.music.begin(), clips.music.end());
    return object;
}

}  // namespace

void BuildStage01(platform::Scene& scene) {
    const GameClips clips = MakeGameClips();
    Object& controller = BuildGameController(scene, clips);
    Object& pivot = BuildCamera(scene);
    BuildSoundManager(scene, clips);
    BuildJunction(scene, clips);

    const InterfaceRefs ui = BuildInterface(scene, controller.Ref(), pivot.Ref());
    // Dereferenced unchecked, which holds because BuildGameController has just attached the
    // component.
    auto& driver = *controller.GetComponent<GameController>();
    driver.console = ui.console;
    driver.saveGUI = ui.saveGUI;
    driver.killGUI = ui.killGUI;
    driver.levelStart = ui.levelStart;
    driver.failedPanel = ui.failedPanel;
    driver.failedMessage = ui.failedMessage;
    driver.failedSummary = ui.failedSummary;
    driver.inGamePanel = ui.inGamePanel;
    driver.titlePanel = ui.titlePanel;
    driver.timerText = ui.timerText;
    driver.tapMessage = ui.tapMessage;
    scene.CreateObject("FirstRunQuality").AddComponent<FirstRunQuality>();
}

}  // namespace crossing::scene
