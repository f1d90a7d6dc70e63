#pragma once

#include <string>

#include "core/game_state.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

// A score panel's bar: the level's points against this level's target or limit for the
// panel's tally. A goal fills green and turns gold once qualified; a limit fills red.
// A mode without targets hides the bar. It only shows; the panel applies the rules.
class TallyBar : public platform::Behaviour {
public:
    // Set by the scene.
    int SharedGameState::*levelPoints = nullptr;
    // Column of the level rules this bar reads (LevelRules::k...Tally).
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
