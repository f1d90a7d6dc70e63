#pragma once

#include "core/game_state.h"

namespace crossing {

// Every sound of the game plays at its volume times soundOn: silent while the sound is off.
inline float Heard(const SharedGameState& game, float volume) { return volume * static_cast<float>(game.soundOn); }
// Effects heard without a place (the interface, the level-up), and those heard where they happen.
inline float FlatEffectsVolume(const SharedGameState& game) { return Heard(game, game.volume2DSE); }
inline float PlacedEffectsVolume(const SharedGameState& game) { return Heard(game, game.volume3DSE); }

}  // namespace crossing
