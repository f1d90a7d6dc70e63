/*
 * Plays the object's sound source once at Start, setting the current effects volume first, or
 * writes a log line and stays silent if it has none.
 */
#include "vehicles/explosion_sound.h"

#include "core/game_context.h"
#include "core/sound_level.h"
#include "platform/audio/audio_source.h"

namespace crossing {

void ExplosionSound::Start() {
    audiosource = GetObject().GetComponent<platform::AudioSource>();
    if (audiosource == nullptr) {
        GetScene().log.Write("ExplosionSound: " + GetObject().name + " has no sound source");
        return;
    }
    const SharedGameState& game = Game(*this);
    audiosource->volume = PlacedEffectsVolume(game);
    audiosource->Play();
}

}  // namespace crossing
