#include "pedestrians/endwall_pede.h"

#include "core/game_context.h"
#include "core/scene_names.h"
#include "pedestrians/enemy_move1.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "score/console.h"
#include "score/save_gui.h"

namespace crossing {

namespace {

constexpr float kSmokeHeight = 0.5f;

}  // namespace

void EndwallPede::Start() {
    console = FindRef(names::kConsoleText);
    saveGUI = FindRef(names::kSaveGUI);
    audiosource = GetObject().GetComponent<platform::AudioSource>();
    if (audiosource != nullptr) {
        audiosource->clip = save;
    } else {
        GetScene().log.Write("End wall \"" + GetObject().name + "\" has no sound source; its saves stay silent.");
    }
}

void EndwallPede::OnTriggerEnter(platform::Collider& other) {
    platform::Object& hit = other.GetObject();
    if (hit.tag != names::kEnemyTag) return;
    auto* pede = hit.GetComponentInParent<EnemyMove1>();
    if (pede == nullptr) return;
    enemy = pede->GetObject().Ref();
    platform::Object* marker = pede->destination.Get();
    if (marker == nullptr) return;
    const float wallZ = GetObject().transform.Position().z;
    const float destinationZ = marker->transform.Position().z;
    const bool ownSide = (wallZ > 0.0f && destinationZ > 0.0f) || (wallZ < 0.0f && destinationZ < 0.0f);
    if (!ownSide) return;

    platform::Object& walker = pede->GetObject();
    const SharedGameState& game = Game(*this);
    if (game.state == GameState::PLAYING) {
        platform::Object* panelObject = saveGUI.Get();
        auto* panel = panelObject != nullptr ? panelObject->GetComponent<SaveGUI>() : nullptr;
        if (panel != nullptr) panel->AddSC(1);
        int points = pede->basePoint;
        std::string text = "安全通过[SP+           ";
        if (pede->isAction) {
            points = 2 * pede->basePoint;
            text = "安全通过(运行x2) [SP+             ";
        }
        message = walker.name + text + std::to_string(points) + "]";
        if (platform::Object* o = console.Get())
            if (auto* log = o->GetComponent<Console>()) log->ConsoleWrite("<color=cyan>" + message + "</color>");
        if (panel != nullptr) panel->AddSP(points);
        if (audiosource != nullptr) {
            audiosource->volume = game.volume2DSE * static_cast<float>(game.soundOn);
            audiosource->Play();
        }
    }

    const glm::vec3 at = walker.transform.Position();
    platform::Scene& scene = GetScene();
    if (scene.HasTemplate(smoke)) {
        scene.Instantiate(smoke, {at.x, kSmokeHeight, at.z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        scene.log.Write("End wall \"" + GetObject().name + "\" has no smoke template \"" + smoke + "\".");
    }
    scene.Destroy(walker);
}

}  // namespace crossing
