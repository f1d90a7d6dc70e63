#pragma once

#include "platform/runtime/behaviour.h"

namespace crossing {

// Tells a new player once what holding each switch does: shown when the first level of a
// new store starts, gone after a few seconds or at the first hold. The store remembers it
// was shown. Its object stays active; only its image and text show and hide.
class FirstRunHint : public platform::Behaviour {
public:
    static constexpr const char* kSeenKey = "hintseen";
    static constexpr float kShownSeconds = 8.0f;

    void Start() override;
    void Update(float dt) override;
    // A switch was held: the hint has done its work.
    void Dismiss();

private:
    enum class Phase { Waiting, Showing, Done };
    void Show(bool shown);

    Phase phase = Phase::Waiting;
    float shownFor = 0.0f;
};

}  // namespace crossing
