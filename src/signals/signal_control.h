#pragma once

#include <array>
#include <vector>

#include "platform/runtime/behaviour.h"

namespace crossing::platform {
class Animator;
}

namespace crossing {

// The lights of the crossroads: a six-step cycle of 30 s that never stops, and the go
// tables for pedestrians and vehicles, each normal or inverted by the player's switches.
class SignalControl : public platform::Behaviour {
public:
    float timer = 0.0f;
    int state = 0;
    int pedeMode = 0;
    int vehicleMode = 0;
    std::array<float, 6> waitingTime{};
    float replaced = 0.0f;
    // Length of the very first step 0, set by the scene.
    int delay = 10;
    std::array<std::array<bool, 6>, 2> pedestrianGo{};
    std::array<std::array<bool, 6>, 2> vehicleGo{};
    bool first = true;
    // The lamps: they live under this object, so they last as long as the controller.
    std::vector<platform::Animator*> animators;
    platform::ObjectRef signalTrigger1;
    platform::ObjectRef signalTrigger2;

    void Start() override;
    void Update(float dt) override;
    const platform::OperationTable& Operations() const override;

    void ChangeSignal();
    void ForcePedestrianSignalOn();
    void ForcePedestrianSignalOff();
    void ForceVehicleSignalOn();
    void ForceVehicleSignalOff();

private:
    void SetLamps(const char* parameter, bool on);
    void GuardsReapply();
};

}  // namespace crossing
