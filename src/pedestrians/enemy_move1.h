#pragma once

#include <string>

#include <glm/glm.hpp>

#include "signals/guarded_walker.h"

namespace crossing::platform {
class Animator;
class RigidBody;
}  // namespace crossing::platform

namespace crossing {

// What a killer hands the dead body on top of the walker's own motion: `velocity` in full
// at the feet, `topShare` of it at the top of the body, so a blow low down tips it over.
struct Blow {
    glm::vec3 velocity{0.0f};
    float topShare = 1.0f;
};

// A pedestrian: walks to the crossing strip, turns to the far side and crosses, obeying
// the stop and running flags its crossing guard sets; loses patience and dies.
class EnemyMove1 : public GuardedWalker {
public:
    // The phases of a walk: along the pavement to the strip, turning, then crossing.
    static constexpr int kApproaching = 0;
    static constexpr int kTurning = 1;
    static constexpr int kCrossing = 2;

    // Set by the template.
    float maxspeed = 2.0f;
    std::string deadBodyPC;
    std::string deadBodyMobile;
    int basePoint = 10;

    float speed = 0.0f;
    int moveType = 1;
    int phase = kApproaching;
    bool dead = false;
    glm::vec3 startPosition{0.0f};
    glm::vec3 firstDestination{0.0f};
    std::string deadBody;

    // Found at creation: the own body and animation, the message log and the kill panel.
    platform::RigidBody* body = nullptr;
    platform::Animator* anim = nullptr;
    platform::ObjectRef console;
    platform::ObjectRef killGUI;

    void Start() override;
    void FixedUpdate(float dt) override;
    const platform::OperationTable& Operations() const override;

    // Death by a vehicle, a blast or fatigue; only the first call counts.
    void Dead(const std::string& cause, int multiple, int combo, const Blow& blow = {});
    void DeadCount(const std::string& cause, int multiple, int combo);

    platform::Routine RampageTimer();
    platform::Routine SuicideTimer();

private:
    void Approach(float dt, float half);
    void Turn(float dt, float half);
    void Cross(float dt, float half);
    void Walk(float dt, float half, float braking);
    void LeaveBody(const Blow& blow);
    void Throw(platform::Object& corpse, const Blow& blow) const;
};

}  // namespace crossing
