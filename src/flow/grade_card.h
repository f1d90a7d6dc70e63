#pragma once

#include "flow/level_grade.h"
#include "platform/runtime/behaviour.h"

namespace crossing {

// The card that sums up a level won: shown for a few seconds over the start of the next
// one, it reads the level's tallies in the one frame between the level's end and the
// next level's start, keeps the level's best stars, and touches nothing of the game.
// Its object stays active; only its image and text show and hide.
class GradeCard : public platform::Behaviour {
public:
    static constexpr float kShownSeconds = 3.0f;

    void Start() override;
    void Update(float dt) override;

    // The last level graded.
    const LevelGrade& Last() const { return last; }

private:
    void Grade();
    void Show(bool shown);

    LevelGrade last;
    bool levelOver = false;
    float shownFor = kShownSeconds;
};

}  // namespace crossing
