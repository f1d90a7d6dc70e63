#pragma once

#include "scene/audio_clips.h"

namespace crossing::platform {
class Scene;
}

namespace crossing::scene {

// The pooled sound service's object, which every scene brings and the first one keeps.
void BuildSoundManager(platform::Scene& scene, const GameClips& clips);

}  // namespace crossing::scene
