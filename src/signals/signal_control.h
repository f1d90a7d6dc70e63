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
    static constexpr int kSteps = 6;
    // The go tables by mode: as built, or inverted by the player's switch.
    static constexpr int kNormal = 0;
    static constexpr int kInverted = 1;
    static constexpr int kModes = 2;
    // The step whose pedestrians are told to run: the last seconds of their green.
    static constexpr int kPedestrianHurryStep = 1;

    float timer = 0.0f;
    int state = 0;
    int pedeMode = kNormal;
    int vehicleMode = kNormal;
    std::array<float, kSteps> waitingTime{};
    float replaced = 0.0f;
    // Length of the very first step 0, set by the scene.
    int delay = 10;
    std::array<std::array<bool, kSteps>, kModes> pedestrianGo{};
    std::array<std::array<bool, kSteps>, kModes> vehicleGo{};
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
