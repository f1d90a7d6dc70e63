/*
 * Passes on what is known once the window is open: the renderer's name goes into the scene's
 * shared state, and clip preparation starts only if sound is audible.
 */
#include "program/window_opened.h"

#include "platform/app/command_line.h"
#include "platform/app/game_hooks.h"
#include "platform/runtime/scene.h"
#include "program/sound_cache.h"
#include "scene/audio_clips.h"
#include "settings/first_run_quality.h"

namespace crossing {

void OnWindowOpened(platform::Scene& scene, const platform::OpenedWindow& window) {
    scene.Shared<DrawingDevice>().name = window.renderer;
    // Silent, the game needs only the clips' lengths.
    if (window.audible) scene::PrepareGameClips(SoundCacheFolder(platform::ProcessEnvironment));
}

}  // namespace crossing
