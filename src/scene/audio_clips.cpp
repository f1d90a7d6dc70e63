#include "scene/audio_clips.h"

#include <string>

namespace crossing::scene {

GameClips MakeGameClips() {
    GameClips clips;
    clips.ambience = platform::AudioClip::Silent("street_ambience", 12.0f);
    clips.levelUp = platform::AudioClip::Silent("level_up", 1.5f);
    const std::array<float, 4> trackSeconds = {64.0f, 72.0f, 80.0f, 96.0f};
    for (std::size_t i = 0; i < clips.music.size(); ++i)
        clips.music[i] = platform::AudioClip::Silent("music_" + std::to_string(i + 1), trackSeconds[i]);
    return clips;
}

}  // namespace crossing::scene
