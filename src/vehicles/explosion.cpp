/*
 * Grows a blast sphere and passes its effect to what it strikes. Start launches the delay that
 * turns the collider solid, while Update enlarges the sphere frame by frame. Collisions then kill
 * pedestrians, with a combo counted per blast, or set vehicles rampaging.
 */
#include "vehicles/explosion.h"

#include "core/player_texts.h"
#include "core/scene_names.h"
#include "pedestrians/enemy_move1.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/runtime/scene.h"
#include "vehicles/car1.h"

namespace crossing {

namespace {

// A blast kills for three times the walker's points.
constexpr int kBlastMultiple = 3;

}  // namespace

const platform::OperationTable& Explosion::Operations() const {
    static const platform::OperationTable table{
        platform::RoutineOp("Delay", &Explosion::Delay),
    };
    return table;
}

void Explosion::Start() { StartRoutine("Delay"); }

platform::Routine Explosion::Delay() {
    co_await platform::Wait{kSolidAfter};
    if (auto* sphere = GetObject().GetComponent<platform::SphereCollider>())
        sphere->SetTrigger(false);
    else
        GetScene().log.Write("Explosion: " + GetObject().name + " has no SphereCollider to turn solid");
}

void Explosion::Update(float dt) {
    s += dt * kGrowthPerSecond;
    // Never reaches maxScale exactly: the sphere keeps its last scale below it.
    if (s < static_cast<float>(maxScale)) GetObject().transform.localScale = glm::vec3(s);
}

void Explosion::OnCollisionEnter(const platform::Collision& collision) {
    platform::Object* other = collision.other.Get();
    if (other == nullptr) return;
    if (other->tag == names::kEnemyTag) {
        if (auto* pedestrian = other->GetComponent<EnemyMove1>()) {
            message = texts::kBlastCause;
            if (combo >= 1) message += texts::kCombo + std::to_string(combo) + ")";
            // Dead gets the number of earlier victims of this blast, so combo rises only
            // afterwards.
            pedestrian->Dead(message, kBlastMultiple, combo);
            ++combo;
        }
    }
    if (other->tag == names::kCarTag) {
        auto* car = other->GetComponent<Car1>();
        // Skipping vehicles already rampaging keeps repeated contacts from honking and logging
        // again.
        if (car != nullptr && !car->isRampage) car->RampagedByExplosion();
    }
}

}  // namespace crossing
