/*
 * Creates the tagged object that carries the sound manager and fills its music, effect and voice
 * lists from the game's clips.
 */
#include "scene/sound_manager_object.h"

#include "platform/runtime/scene.h"
#include "settings/sound_manager.h"

namespace crossing::scene {

void BuildSoundManager(platform::Scene& scene, const GameClips& clips) {
    platform::Object& object = scene.CreateObject("SoundManager");
    object.tag = "SoundManager";
    auto& manager = object.AddComponent<SoundManager>();
    manager.BGM.assign(clips.music.begin(), clips.music.end());
    // A clip's place is its index, horn 0 to level-up 5, so an insertion shifts those after it.
    manager.SE = {clips.horn, clips.impact, clips.explosion, clips.save, clips.pass, clips.levelUp};
    manager.Voice = {clips.voice};
}

}  // namespace crossing::scene
