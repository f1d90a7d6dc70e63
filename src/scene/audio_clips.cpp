#include "scene/audio_clips.h"

#include "platform/audio/clip_library.h"
#include "platform/audio/music_synth.h"

namespace crossing::scene {

namespace {

static_assert(std::tuple_size_v<decltype(GameClips::music)> == platform::kMusicTracks);

GameClips Synthesise() {
    GameClips clips;
    clips.horn = platform::SynthesiseHorn();
    clips.impact = platform::SynthesiseImpact();
    clips.voice = platform::SynthesiseVoice();
    clips.explosion = platform::SynthesiseExplosion();
    clips.save = platform::SynthesiseSaveChime();
    clips.pass = platform::SynthesisePassChime();
    clips.levelUp = platform::SynthesiseLevelUpChime();
    clips.ambience = platform::SynthesiseStreetAmbience();
    for (std::size_t i = 0; i < clips.music.size(); ++i) clips.music[i] = platform::SynthesiseMusic(static_cast<int>(i));
    return clips;
}

}  // namespace

// The clips are immutable and the same for every scene, so they are made once rather
// than again on every scene load.
GameClips MakeGameClips() {
    static const GameClips clips = Synthesise();
    return clips;
}

}  // namespace crossing::scene
