#pragma once

#include "core/game_state.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/scene.h"

namespace crossing {

// The shared game state of the scene a behaviour lives in.
inline SharedGameState& Game(const platform::Component& component) {
    return component.GetScene().Shared<SharedGameState>();
}

}  // namespace crossing
