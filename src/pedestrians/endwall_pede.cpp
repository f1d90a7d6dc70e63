/*
 * Ends a walker's crossing when it enters this trigger on the side of the road its destination
 * lies on. During play the crossing is counted, credited and labelled; in any state the walker is
 * then replaced by smoke.
 */
#include "pedestrians/endwall_pede.h"

#include "core/game_context.h"
#include "core/player_texts.h"
#include "core/scene_names.h"
#include "pedestrians/enemy_move1.h"
#include "platform/physics/collider.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "score/save_gui.h"
#include "score/score_label.h"

namespace crossing {

namespace {

constexpr float kSmokeHeight = 0.5f;

}  // namespace

void EndwallPede::Start() { FindParts(save); }

void EndwallPede::OnTriggerEnter(platform::Collider& other) {
    platform::Object& hit = other.GetObject();
    if (hit.tag != names::kEnemyTag) return;
    auto* pede = hit.GetComponentInParent<EnemyMove1>();
    if (pede == nullptr) return;
    // Recorded before the side is checked, so it also names walkers that only touch the wall near
    // their start.
    enemy = pede->GetObject().Ref();
    // A walker whose marker is missing was reported when it looked the marker up.
    platform::Object* marker = pede->destination.Get();
    if (marker == nullptr) return;
    const float wallZ = GetObject().transform.Position().z;
    const float destinationZ = marker->transform.Position().z;
    // The sign of z tells the sides apart: a wall at 8 accepts a destination at 5 but not one at
    // -5, and zero matches neither side.
    const bool ownSide = (wallZ > 0.0f && destinationZ > 0.0f) || (wallZ < 0.0f && destinationZ < 0.0f);
    if (!ownSide) return;

    platform::Object& walker = pede->GetObject();
    const SharedGameState& game = Game(*this);
    if (game.state == GameState::PLAYING) {
        if (SaveGUI* panel = Panel()) panel->AddSC(1);
        int points = pede->basePoint;
        std::string text = texts::kCrossed;
        if (pede->isAction) {
            // A crossing with isAction set pays double: a basePoint of 10 gives 20.
            points = 2 * pede->basePoint;
            text = texts::kCrossedRunning;
        }
        message = walker.name + text + std::to_string(points) + "]";
        Credit("<color=cyan>" + message + "</color>", points);
        ShowScoreLabel(GetScene(), walker.transform.Position(), points, "cyan", pede->isAction);
    }

    // Smoke takes the walker's x and z but a fixed height, and is placed before the walker is
    // destroyed.
    const glm::vec3 at = walker.transform.Position();
    platform::Scene& scene = GetScene();
    scene.TryInstantiate(smoke, {at.x, kSmokeHeight, at.z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), GetObject(),
                         platform::Scene::CopyName::WithSuffix);
    scene.Destroy(walker);
}

}  // namespace crossing
