/*
 * Handles what a vehicle does to others and how it ends. A fast enough hit on a pedestrian passes
 * a message, a multiple, the combo and a throw to the pedestrian's Dead. A blast or a timer starts
 * the rampage, which the driving code reads through isRampage. Overheating and the self-destroy
 * timer both leave explosions, then burst the model and remove the vehicle, but only overheating
 * gives points.
 */
#include "vehicles/car1.h"

#include "core/game_context.h"
#include "core/player_texts.h"
#include "core/scene_names.h"
#include "core/sound_level.h"
#include "pedestrians/enemy_move1.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/mesh_explosion.h"
#include "platform/physics/collision.h"
#include "platform/runtime/scene.h"
#include "score/console.h"
#include "score/kill_gui.h"
#include "score/score_label.h"

namespace crossing {

namespace {

// The test is strict: at exactly 3 nothing happens.
constexpr float kRunOverSpeed = 3.0f;
// A run-over throws the body on along the vehicle's way, a little faster than the vehicle,
// and out towards the side it was hit on, so the vehicle does not shove it down the road.
// The bumper meets the legs: they are swept out from under the body while its top is
// carried at a third of the speed, so the body tips over at once.
constexpr float kThrowShare = 1.1f;
constexpr float kThrowAside = 0.6f;
constexpr float kThrowLift = 0.1f;
constexpr float kThrowTopShare = 0.3f;
constexpr float kOverheatSeconds = 5.0f;
constexpr float kRampageAfter = 70.0f;
constexpr float kSelfDestroyAfter = 90.0f;
constexpr std::size_t kHonkSlot = 0;
constexpr std::size_t kRunoverSlot = 1;

}  // namespace

void Car1::OnCollisionEnter(const platform::Collision& collision) {
    platform::Object* other = collision.other.Get();
    if (other == nullptr || other->tag != names::kEnemyTag || !(speed > kRunOverSpeed)) return;
    auto* pedestrian = other->GetComponent<EnemyMove1>();
    if (pedestrian == nullptr) return;
    PlaySound(kRunoverSlot);
    message = GetObject().name;
    if (pedestrian->isAction) {
        message += texts::kRunning;
        multiply = kRunnerMultiple;
    } else {
        multiply = 1;
    }
    // combo still counts earlier victims here, so the first gets no combo text and the third reads
    // 2. The bracket closes the one opened in the text.
    if (combo >= 1) message += texts::kCombo + std::to_string(combo) + ")";
    const platform::Transform& t = GetObject().transform;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    glm::vec3 side = glm::cross(up, t.Forward());
    // The cross product gives one fixed side; a negative dot product means the pedestrian is on
    // the other. Facing +z, side is +x, so a pedestrian at x -0.5 from the vehicle flips it to -x.
    if (glm::dot(other->transform.Position() - t.Position(), side) < 0.0f) side = -side;
    // At speed 10 the throw is 11 ahead, 6 aside and 1 up.
    const glm::vec3 throwVelocity = speed * (t.Forward() * kThrowShare + side * kThrowAside + up * kThrowLift);
    pedestrian->Dead(message, multiply, combo, {throwVelocity, kThrowTopShare});
    // Raised after Dead, which needs the earlier count. The meter therefore first shows at the
    // second victim.
    ++combo;
    if (combo >= 2 && Game(*this).state == GameState::PLAYING) ShowComboMeter(GetScene(), GetObject(), combo);
}

// Explosion calls this only while isRampage is false, so further contact with a blast does not
// repeat the honk.
void Car1::RampagedByExplosion() {
    Rampage();
    PlaySound(kHonkSlot);
    WriteLog(console, "<color=yellow>" + GetObject().name + texts::kCarTemper);
}

// Starts with the vehicle and honks even if a blast enraged it earlier. Only the log line depends
// on PLAYING.
platform::Routine Car1::RampageTimer() {
    co_await platform::Wait{kRampageAfter};
    Rampage();
    PlaySound(kHonkSlot);
    if (Game(*this).state == GameState::PLAYING)
        WriteLog(console, "<color=yellow>" + GetObject().name + texts::kCarFury);
}

void Car1::DestructCount(float dt) {
    // The total is not reset on landing: 2 s in the air and later 3.1 s more blow the vehicle up.
    destructCount += dt;
    if (!(destructCount > kOverheatSeconds)) return;
    LeaveExplosions();
    if (Game(*this).state == GameState::PLAYING)
        WriteLog(console,
                 "<color=orange>" + GetObject().name + texts::kOverheated + std::to_string(basePoint) + "]</color>");
    // The panel itself ignores these outside PLAYING.
    if (auto* panel = platform::ComponentOf<KillGUI>(killGUI)) {
        panel->AddKP(basePoint);
        panel->AddDE(1);
    }
    if (Game(*this).state == GameState::PLAYING)
        ShowScoreLabel(GetScene(), GetObject().transform.Position(), basePoint, "orange");
    // Comes after the explosions and the label, because it lowers the vehicle by one unit and they
    // take their place from its position.
    Level();
    BurstAndRemove();
}

// Ends the vehicle 20 s after the timed rampage, whether or not it ever left the ground, with no
// points or log line.
platform::Routine Car1::SelfDestroyTimer() {
    co_await platform::Wait{kSelfDestroyAfter};
    LeaveExplosions();
    BurstAndRemove();
}

void Car1::Rampage() {
    isBreaking = false;
    isRampage = true;
}

void Car1::LeaveExplosions() {
    const glm::vec3 position = GetObject().transform.Position();
    const glm::quat unrotated{1.0f, 0.0f, 0.0f, 0.0f};
    for (const std::string* name : {&explosion, &explosionSphere})
        GetScene().TryInstantiate(*name, position, unrotated, GetObject(), platform::Scene::CopyName::WithSuffix);
}

// Only the z angle is cleared, so pitch and heading stay as they were.
void Car1::Level() {
    platform::Transform& t = GetObject().transform;
    glm::vec3 angles = platform::EulerDegrees(t.Rotation());
    angles.z = 0.0f;
    t.SetRotation(platform::FromEulerDegrees(angles));
    t.SetPosition(t.Position() - glm::vec3(0.0f, 1.0f, 0.0f));
}

// The burst sits on the vehicle or its children, so it must go off before Destroy. Without one the
// vehicle is still removed.
void Car1::BurstAndRemove() {
    if (auto* burst = GetObject().GetComponentInChildren<platform::MeshExplosion>(true))
        burst->Explode();
    else
        GetScene().log.Write("Car1: " + GetObject().name + " has no MeshExplosion on its model");
    GetScene().Destroy(GetObject());
}

void Car1::PlaySound(std::size_t slot) {
    // A missing source was reported in Start, so the sound is just skipped. The volume is read at
    // each play, so a changed setting counts from the next sound.
    if (slot >= audiosource.size()) return;
    const SharedGameState& game = Game(*this);
    audiosource[slot]->volume = PlacedEffectsVolume(game);
    audiosource[slot]->Play();
}

}  // namespace crossing
