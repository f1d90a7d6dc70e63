/*
 * Moves one pedestrian in fixed steps through approach, turn and crossing, and replaces it with a
 * ragdoll when it dies. Start picks the first phase and starts two timers; after that each
 * FixedUpdate lets the handler of the current phase set speed, heading and next phase, and then
 * carries the walker along its forward direction. The flags isAction and isBreaking bend the speed
 * inside those handlers. Death goes through Dead, which leaves the corpse and scores before it
 * destroys the object, since both steps still read the walker's pose and name.
 */
#include "pedestrians/enemy_move1.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_context.h"
#include "core/junction_geometry.h"
#include "core/player_texts.h"
#include "core/scene_names.h"
#include "pedestrians/look_rotation.h"
#include "pedestrians/pose_copy.h"
#include "pedestrians/walk_cycle.h"
#include "platform/anim/animator.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "score/console.h"
#include "score/kill_gui.h"
#include "score/score_label.h"
#include "signals/signal_trigger.h"

namespace crossing {

namespace {

// Beyond this |x| a pedestrian first walks along the pavement to the crossing strip.
constexpr float kApproachLimit = 5.0f;
constexpr float kStripWidth = 2.0f * junction::kCrossingHalfWidth;
// Half the width of the x window that ends the approach. A step longer than the full 0.1 could
// jump over it, which limits how far maxspeed or the step length can be raised.
constexpr float kApproachEnd = 0.05f;
// The share of the remaining turn made in each fixed step, not scaled by dt: after 14 steps about
// half the angle is left, whatever the step length.
constexpr float kTurnRate = 0.05f;
constexpr float kTurnEnd = 0.02f;
constexpr float kAcceleration = 2.0f;
constexpr float kTurnBraking = 5.0f;
constexpr float kCrossBraking = 4.0f;
constexpr float kPlayAreaDepth = 40.0f;
// Both waits are counted from Start, so a walker that is still alive has 15 seconds between losing
// patience at 75 and dying of fatigue at 90.
constexpr float kPatience = 75.0f;
constexpr float kStamina = 90.0f;
constexpr float kTwistSpring = 20.0f;
constexpr float kSwingSpring = 5.0f;

}  // namespace

const platform::OperationTable& EnemyMove1::Operations() const {
    // These names match the strings Start passes to StartRoutine; rename them in both places.
    static const platform::OperationTable table{
        platform::RoutineOp("RampageTimer", &EnemyMove1::RampageTimer),
        platform::RoutineOp("SuicideTimer", &EnemyMove1::SuicideTimer),
    };
    return table;
}

void EnemyMove1::Start() {
    platform::Object& self = GetObject();
    body = self.GetComponent<platform::RigidBody>();
    anim = self.GetComponent<platform::Animator>();
    isAction = false;
    isBreaking = false;
    speed = 0.0f;
    moveType = 1;
    startPosition = self.transform.Position();
    console = HandleOf(FindComponent<Console>(names::kConsoleText));
    killGUI = HandleOf(FindComponent<KillGUI>(names::kKillGUI));
    if (std::abs(startPosition.x) > kApproachLimit) {
        phase = kApproaching;
        const float u = GetScene().random.Value();
        // For u from 0 to 1 the target x spreads evenly over the strip around x = 0: u = 0.75
        // gives a quarter of the strip's width. Keeping y and z makes the first leg run straight
        // along the pavement.
        firstDestination = {u * kStripWidth - kStripWidth * 0.5f, startPosition.y, startPosition.z};
    } else {
        phase = kCrossing;
    }
    destination = FindObject(*this, startPosition.z > 0.0f ? names::kDestination1 : names::kDestination2);
    StartRoutine("RampageTimer");
    StartRoutine("SuicideTimer");
}

void EnemyMove1::FixedUpdate(float dt) {
    const float half = maxspeed * 0.5f;
    // The handler runs before the move below, so a new speed or heading already counts in this
    // step.
    switch (phase) {
        case kApproaching: Approach(dt, half); break;
        case kTurning: Turn(dt, half); break;
        default: Cross(dt, half); break;
    }
    if (anim != nullptr) anim->SetFloat(WalkCycle::kSpeedParameter, speed);

    platform::Transform& t = GetObject().transform;
    const glm::vec3 next = t.Position() + t.Forward() * speed * dt;
    // A template without a body is carried by its transform.
    if (body != nullptr) {
        // The body keeps any velocity across the move, so what it carried along its old
        // heading would slide it sideways off the strip after a turn: only its fall stays.
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        // Projecting on the up axis keeps the vertical part alone: (1, -3, 2) becomes (0, -3, 0).
        body->SetVelocity(up * glm::dot(body->Velocity(), up));
        body->MovePosition(next);
    } else {
        t.SetPosition(next);
    }
    // Leaving by this way is no death: there is no corpse and no score.
    if (std::abs(t.Position().z) > kPlayAreaDepth) GetScene().Destroy(GetObject());
}

// Gains speed at 1 unit per second squared up to about half of maxspeed. The heading is not
// corrected here, so the walker must be spawned facing the strip.
void EnemyMove1::Approach(float dt, float half) {
    // Stop orders do not reach the pavement, and the speed never falls here.
    if (speed < half) speed += dt;
    if (std::abs(GetObject().transform.Position().x - firstDestination.x) < kApproachEnd) phase = kTurning;
}

// Keeps walking while it turns, and obeys isBreaking but not yet isAction. Without a destination
// marker it holds its heading and stays in this phase.
void EnemyMove1::Turn(float dt, float half) {
    platform::Transform& t = GetObject().transform;
    platform::Object* marker = destination.Get();
    if (marker != nullptr) {
        const glm::quat target = LookRotation(marker->transform.Position() - t.Position());
        t.SetRotation(glm::slerp(t.Rotation(), target, kTurnRate));
    }
    Walk(dt, half, kTurnBraking);
    if (marker != nullptr && std::abs(marker->transform.Position().x - t.Forward().x) < kTurnEnd) phase = kCrossing;
}

void EnemyMove1::Cross(float dt, float half) {
    // A running walker returns before Walk, so isBreaking cannot stop it; with maxspeed 2 it goes
    // from 1 to 2 in half a second.
    if (isAction) {
        if (speed < maxspeed) speed += kAcceleration * dt;
        return;
    }
    Walk(dt, half, kCrossBraking);
}

// Holds the speed near half rather than exactly at it, because reaching half already leads to the
// braking branch. With half 1, dt 0.02 and braking 4, a speed of 1.0 drops to 0.92 and then climbs
// back by 0.04 a step.
void EnemyMove1::Walk(float dt, float half, float braking) {
    if (speed < half && !isBreaking) {
        speed += kAcceleration * dt;
    } else if (speed > 0.0f) {
        speed -= braking * dt;
        // Without this floor the last braking step could leave a negative speed and walk the
        // pedestrian backwards.
        if (speed < 0.0f) speed = 0.0f;
    }
}

platform::Routine EnemyMove1::RampageTimer() {
    co_await platform::Wait{kPatience};
    // Takes effect only once the walker is in the crossing phase, as the other two handlers do not
    // read the flag.
    isAction = true;
    WriteLog(console, "<color=yellow>" + GetObject().name + texts::kWalkerFury);
}

platform::Routine EnemyMove1::SuicideTimer() {
    co_await platform::Wait{kStamina};
    // Multiple and combo of 0 make this death worth 0 points, though it still adds one to the kill
    // count.
    Dead(texts::kFatigue, 0, 0);
}

void EnemyMove1::Dead(const std::string& cause, int multiple, int combo, const Blow& blow) {
    // The flag keeps a second hit on the same walker from leaving another corpse or scoring twice.
    if (!dead) {
        dead = true;
        platform::Object* marker = destination.Get();
        const bool farSide = marker != nullptr && marker->transform.Position().z < 0.0f;
        // The sign of the destination's z tells which guard holds this walker; a missing marker
        // counts as the near side.
        if (auto* guard =
                FindComponent<SignalTrigger>(farSide ? names::kSignalForPedestrian1 : names::kSignalForPedestrian2))
            guard->RemoveFromArray(triggerIndex);
        LeaveBody(blow);
        // The corpse is left in any game state, but a death scores only during play.
        if (Game(*this).state == GameState::PLAYING) DeadCount(cause, multiple, combo);
    }
    GetScene().Destroy(GetObject());
}

void EnemyMove1::DeadCount(const std::string& cause, int multiple, int combo) {
    auto* panel = platform::ComponentOf<KillGUI>(killGUI);
    if (panel != nullptr) panel->AddKC(1);
    // With basePoint 10, multiple 3 and combo 5 this is 5 + 3 * 10 = 35. A missing panel skips
    // only the two tallies; the log line and the label still appear.
    const int points = combo + multiple * basePoint;
    WriteLog(console,
             "<color=red>" + GetObject().name + texts::kHit + cause + " [KP+" + std::to_string(points) + "]</color>");
    if (panel != nullptr) panel->AddKP(points);
    ShowScoreLabel(GetScene(), GetObject().transform.Position(), points, "red",
                   isAction && multiple == kRunnerMultiple);
}

void EnemyMove1::LeaveBody(const Blow& blow) {
    deadBody = Game(*this).ragDollOn ? deadBodyPC : deadBodyMobile;
    platform::Scene& scene = GetScene();
    platform::Object& self = GetObject();
    platform::Object* corpse = scene.TryInstantiate(deadBody, self.transform.Position(), self.transform.Rotation(),
                                                    self, platform::Scene::CopyName::WithSuffix);
    if (corpse == nullptr) return;
    for (platform::CharacterJoint* joint : corpse->GetComponentsInChildren<platform::CharacterJoint>()) {
        joint->twistLimitSpring.spring = kTwistSpring;
        joint->swingLimitSpring.spring = kSwingSpring;
    }
    // The pose must be copied before Throw, which measures the heights of the parts in the corpse
    // as it stands.
    CopyTransformRecursively(self, *corpse);
    Throw(*corpse, blow);
}

// Each part starts as its bone moved: the walk, the swing of the cycle, and the blow,
// which weakens from the lowest part up to the highest (a body in one part takes it whole).
void EnemyMove1::Throw(platform::Object& corpse, const Blow& blow) const {
    const platform::Object& self = GetObject();
    const glm::vec3 walk = self.transform.Forward() * speed;
    const auto* cycle = self.GetComponent<WalkCycle>();
    const auto parts = corpse.GetComponentsInChildren<platform::RigidBody>();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    for (const platform::RigidBody* part : parts) {
        bottom = std::min(bottom, part->GetObject().transform.Position().y);
        top = std::max(top, part->GetObject().transform.Position().y);
    }
    for (platform::RigidBody* part : parts) {
        const platform::Object& bone = part->GetObject();
        // With a single part, or all parts level, top equals bottom; the height is then 0, which
        // avoids a division by zero and gives the full blow.
        const float height = top > bottom ? (bone.transform.Position().y - bottom) / (top - bottom) : 0.0f;
        // With topShare 0.4, a part halfway up takes 1 - 0.6 * 0.5 = 0.7 of the blow.
        const float share = 1.0f - (1.0f - blow.topShare) * std::clamp(height, 0.0f, 1.0f);
        // The lookup goes by name, so a corpse part swings on only if it is named like the
        // walker's bone.
        const glm::vec3 swing = cycle != nullptr ? cycle->CycleVelocity(bone.name) : glm::vec3(0.0f);
        part->SetVelocity(walk + swing + blow.velocity * share);
    }
}

}  // namespace crossing
