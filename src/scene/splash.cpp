/*
 * Builds the splash scene: the shared sound object first, then a full-screen card with the title
 * and a prompt.
 */
#include "scene/splash.h"

#include "core/player_texts.h"
#include "flow/title.h"
#include "platform/runtime/scene.h"
#include "scene/audio_clips.h"
#include "scene/sound_manager_object.h"
#include "scene/ui_builder.h"

namespace crossing::scene {

void BuildSplash(platform::Scene& scene) {
    BuildSoundManager(scene, MakeGameClips());
    UiBuilder ui(scene);
    platform::Object& card = ui.Panel("SplashPanel", nullptr, {640, 360}, {1280, 720}, {0.1f, 0.12f, 0.16f, 1.0f});
    ui.Label("SplashTitle", &card, {640, 420}, {900, 120}, texts::kTitle, 72.0f);
    ui.Label("SplashPrompt", &card, {640, 250}, {900, 50}, texts::kSplashPrompt, 28.0f);
    // Title sits on the card's own object, so the card carries the scene's behaviour as well as
    // its background.
    card.AddComponent<Title>();
}

}  // namespace crossing::scene
