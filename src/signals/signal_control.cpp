/*
 * Runs the crossroads on a timer that walks state through six steps and wraps. Each step change
 * goes to the lamps as an animation parameter and then to the two pedestrian guards, which read
 * state, pedeMode and pedestrianGo back from this object. The switches change only a mode and a
 * lamp flag, so the cycle's timing is the same whether or not a signal is inverted.
 */
#include "signals/signal_control.h"

#include "core/game_context.h"
#include "core/scene_names.h"
#include "platform/anim/animator.h"
#include "platform/runtime/object.h"
#include "signals/signal_trigger.h"

namespace crossing {

namespace {

// The lamps' animation parameters: the step, and the two switches.
constexpr const char* kStepParameter = "State";
constexpr const char* kPedestrianLamps = "Pede";
constexpr const char* kVehicleLamps = "Vehicle";

}  // namespace

const platform::OperationTable& SignalControl::Operations() const {
    static const platform::OperationTable table{
        platform::Op("ChangeSignal", &SignalControl::ChangeSignal),
        platform::Op("ForcePedestrianSignalOn", &SignalControl::ForcePedestrianSignalOn),
        platform::Op("ForcePedestrianSignalOff", &SignalControl::ForcePedestrianSignalOff),
        platform::Op("ForceVehicleSignalOn", &SignalControl::ForceVehicleSignalOn),
        platform::Op("ForceVehicleSignalOff", &SignalControl::ForceVehicleSignalOff),
    };
    return table;
}

void SignalControl::Start() {
    timer = 0.0f;
    state = 0;
    pedeMode = kNormal;
    vehicleMode = kNormal;
    signalTrigger1 = HandleOf(FindComponent<SignalTrigger>(names::kSignalForPedestrian1));
    signalTrigger2 = HandleOf(FindComponent<SignalTrigger>(names::kSignalForPedestrian2));
    waitingTime = {10.0f, 3.0f, 2.0f, 10.0f, 3.0f, 2.0f};
    pedestrianGo[kNormal] = {true, true, false, false, false, false};
    // The exact opposite of the normal row. The two modes are independent: with pedestrians
    // inverted and vehicles normal, both may go in step 3.
    pedestrianGo[kInverted] = {false, false, true, true, true, true};
    vehicleGo[kNormal] = {false, false, false, true, false, false};
    vehicleGo[kInverted] = {true, true, true, false, true, true};
    // Gathered before ChangeSignal, which would otherwise have no lamps to set to step 0.
    animators = GetObject().GetComponentsInChildren<platform::Animator>();
    ChangeSignal();
    replaced = waitingTime[0];
    // With a delay of 4 the first step 0 lasts 4 s, and later ones the saved 10 s.
    waitingTime[0] = static_cast<float>(delay);
    first = true;
}

void SignalControl::Update(float dt) {
    timer += dt;
    if (!(timer > waitingTime[state])) return;
    // The overrun of the frame is dropped: a step lasts its time plus up to one frame.
    timer = 0.0f;
    if (first) {
        waitingTime[0] = replaced;
        first = false;
    }
    state = (state + 1) % kSteps;
    // state must already hold the new step here, as the lamps and the guards both read it.
    ChangeSignal();
    GuardsReapply();
}

void SignalControl::ChangeSignal() {
    for (platform::Animator* lamp : animators) lamp->SetInteger(kStepParameter, state);
}

void SignalControl::ForcePedestrianSignalOn() {
    pedeMode = kInverted;
    SetLamps(kPedestrianLamps, true);
    GuardsReapply();
}

void SignalControl::ForcePedestrianSignalOff() {
    pedeMode = kNormal;
    SetLamps(kPedestrianLamps, false);
    GuardsReapply();
}

void SignalControl::ForceVehicleSignalOn() {
    // No GuardsReapply follows, since the guards look only at the pedestrian mode and table.
    vehicleMode = kInverted;
    SetLamps(kVehicleLamps, true);
}

void SignalControl::ForceVehicleSignalOff() {
    vehicleMode = kNormal;
    SetLamps(kVehicleLamps, false);
}

void SignalControl::SetLamps(const char* parameter, bool on) {
    for (platform::Animator* lamp : animators) lamp->SetBool(parameter, on);
}

void SignalControl::GuardsReapply() {
    // A guard whose handle yields no component is skipped.
    for (const platform::ObjectRef& holder : {signalTrigger1, signalTrigger2})
        if (auto* guard = platform::ComponentOf<SignalTrigger>(holder)) guard->MultipleControl();
}

}  // namespace crossing
