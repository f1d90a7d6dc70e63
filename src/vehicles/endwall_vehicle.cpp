#include "vehicles/endwall_vehicle.h"

#include "core/game_context.h"
#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/runtime/scene.h"
#include "score/console.h"
#include "score/save_gui.h"
#include "vehicles/car1.h"

namespace crossing {

void EndwallVehicle::Start() {
    console = FindRef(names::kConsoleText);
    saveGUI = FindRef(names::kSaveGUI);
    audiosource = GetObject().GetComponent<platform::AudioSource>();
    if (audiosource != nullptr)
        audiosource->clip = passed;
    else
        GetScene().log.Write("EndwallVehicle: " + GetObject().name + " has no sound source");
}

void EndwallVehicle::OnTriggerEnter(platform::Collider& other) {
    platform::Object& vehicle = other.GetObject();
    if (vehicle.tag != names::kCarTag || HeadingAway(vehicle)) return;
    const auto* car = vehicle.GetComponent<Car1>();
    if (car != nullptr && car->combo == 0 && Game(*this).state == GameState::PLAYING && !car->isRampage)
        Reward(vehicle.name, car->basePoint);
    GetScene().Destroy(vehicle);
}

bool EndwallVehicle::HeadingAway(const platform::Object& vehicle) const {
    const float wallX = GetObject().transform.Position().x;
    const float forwardX = vehicle.transform.Forward().x;
    return (wallX < 0.0f && forwardX > 0.0f) || (wallX > 0.0f && forwardX < 0.0f);
}

void EndwallVehicle::Reward(const std::string& name, int points) {
    if (platform::Object* o = console.Get())
        if (auto* log = o->GetComponent<Console>())
            log->ConsoleWrite("<color=lime>" + name + "顺利通过[SP+                      " + std::to_string(points) +
                              "]</color>");
    if (platform::Object* o = saveGUI.Get()) {
        if (auto* panel = o->GetComponent<SaveGUI>()) {
            panel->AddSP(points);
            panel->AddNK(1);
        }
    }
    if (audiosource != nullptr) {
        const SharedGameState& game = Game(*this);
        audiosource->volume = game.volume2DSE * static_cast<float>(game.soundOn);
        audiosource->Play();
    }
}

}  // namespace crossing
