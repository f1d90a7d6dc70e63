#pragma once

#include <string>

#include "core/game_state.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

// A score panel's bar: the level's points against this level's target or limit for the
// panel's tally, as the level verdict gives it. A goal fills green and turns gold once
// qualified; a limit fills red. A mode without targets hides the bar. It only shows.
class TallyBar : public platform::Behaviour {
public:
    // Set by the scene.
    int SharedGameState::*levelPoints = nullptr;
    // The tally whose bound this bar shows (kSaveTally or kKillTally).
    int tally = 0;
    platform::ObjectRef fill;
    platform::ObjectRef caption;

    void Start() override;
    void Update(float dt) override;

private:
    platform::ObjectRef driver;
    std::string shownCaption;
};

}  // namespace crossing
