/*
 * Takes vehicles out of the scene when they enter the wall's volume, paying first for a clean
 * drive. The reward goes through the base class's Credit and Panel, and the vehicle is destroyed
 * whether or not it earned anything.
 */
#include "vehicles/endwall_vehicle.h"

#include "core/game_context.h"
#include "core/player_texts.h"
#include "core/scene_names.h"
#include "platform/physics/collider.h"
#include "platform/runtime/scene.h"
#include "score/save_gui.h"
#include "score/score_label.h"
#include "vehicles/car1.h"

namespace crossing {

void EndwallVehicle::Start() { FindParts(passed); }

void EndwallVehicle::OnTriggerEnter(platform::Collider& other) {
    platform::Object& vehicle = other.GetObject();
    if (vehicle.tag != names::kCarTag || HeadingAway(vehicle)) return;
    const auto* car = vehicle.GetComponent<Car1>();
    if (car != nullptr && car->combo == 0 && Game(*this).state == GameState::PLAYING && !car->isRampage) {
        Reward(vehicle.name, car->basePoint);
        ShowScoreLabel(GetScene(), vehicle.transform.Position(), car->basePoint, "lime");
    }
    GetScene().Destroy(vehicle);
}

// Tells the two ends apart by the sign of x. For a wall at x -50, a forward x of 1 is heading away
// and -1 is arriving. A wall at x 0 treats every vehicle as arriving.
bool EndwallVehicle::HeadingAway(const platform::Object& vehicle) const {
    const float wallX = GetObject().transform.Position().x;
    const float forwardX = vehicle.transform.Forward().x;
    return (wallX < 0.0f && forwardX > 0.0f) || (wallX > 0.0f && forwardX < 0.0f);
}

void EndwallVehicle::Reward(const std::string& name, int points) {
    Credit("<color=lime>" + name + texts::kDrovePast + std::to_string(points) + "]</color>", points);
    if (SaveGUI* panel = Panel()) panel->AddNK(1);
}

}  // namespace crossing
