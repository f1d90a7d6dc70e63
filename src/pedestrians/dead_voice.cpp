/*
 * Sets the volume of its object's audio source from the game state on start; an object without a
 * source is left alone.
 */
#include "pedestrians/dead_voice.h"

#include "core/game_context.h"
#include "core/sound_level.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/object.h"

namespace crossing {

void DeadVoice::Start() {
    if (auto* source = GetObject().GetComponent<platform::AudioSource>()) {
        const SharedGameState& game = Game(*this);
        source->volume = PlacedEffectsVolume(game);
    }
}

}  // namespace crossing
