#include "signals/signal_control.h"

#include "core/scene_names.h"
#include "platform/anim/animator.h"
#include "platform/runtime/object.h"
#include "signals/signal_trigger1.h"
#include "signals/signal_trigger2.h"

namespace crossing {

namespace {

constexpr int kSteps = 6;

template <class Guard>
void Reapply(const platform::ObjectRef& holder) {
    if (platform::Object* o = holder.Get())
        if (auto* guard = o->GetComponent<Guard>()) guard->MultipleControl();
}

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
    pedeMode = 0;
    vehicleMode = 0;
    signalTrigger1 = FindRef(names::kSignalForPedestrian1);
    signalTrigger2 = FindRef(names::kSignalForPedestrian2);
    waitingTime = {10.0f, 3.0f, 2.0f, 10.0f, 3.0f, 2.0f};
    pedestrianGo[0] = {true, true, false, false, false, false};
    pedestrianGo[1] = {false, false, true, true, true, true};
    vehicleGo[0] = {false, false, false, true, false, false};
    vehicleGo[1] = {true, true, true, false, true, true};
    animators = GetObject().GetComponentsInChildren<platform::Animator>();
    ChangeSignal();
    replaced = waitingTime[0];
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
    ChangeSignal();
    GuardsReapply();
}

void SignalControl::ChangeSignal() {
    for (platform::Animator* lamp : animators) lamp->SetInteger("State", state);
}

void SignalControl::ForcePedestrianSignalOn() {
    pedeMode = 1;
    SetLamps("Pede", true);
    GuardsReapply();
}

void SignalControl::ForcePedestrianSignalOff() {
    pedeMode = 0;
    SetLamps("Pede", false);
    GuardsReapply();
}

void SignalControl::ForceVehicleSignalOn() {
    vehicleMode = 1;
    SetLamps("Vehicle", true);
}

void SignalControl::ForceVehicleSignalOff() {
    vehicleMode = 0;
    SetLamps("Vehicle", false);
}

void SignalControl::SetLamps(const char* parameter, bool on) {
    for (platform::Animator* lamp : animators) lamp->SetBool(parameter, on);
}

void SignalControl::GuardsReapply() {
    Reapply<SignalTrigger1>(signalTrigger1);
    Reapply<SignalTrigger2>(signalTrigger2);
}

}  // namespace crossing
