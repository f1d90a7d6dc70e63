/*
 * Keeps the list of walkers waiting in a crossing guard's volume and gives them orders from the
 * signal controller's pedestrian table. Entering and leaving both pass through Accepted, so a
 * guard handles walkers bound for its own side. A newcomer gets its order on entry;
 * MultipleControl repeats the rule for the whole list, so that a change of signal can reach those
 * already waiting.
 */
#include "signals/signal_trigger.h"

#include "core/scene_names.h"
#include "platform/physics/collider.h"
#include "platform/runtime/object.h"
#include "signals/signal_control.h"

namespace crossing {

const platform::OperationTable& SignalTrigger::Operations() const {
    static const platform::OperationTable table{
        platform::Op("ClearArray", &SignalTrigger::ClearArray),
        platform::Op("MultipleControl", &SignalTrigger::MultipleControl),
        platform::Op("RemoveFromArray", &SignalTrigger::RemoveFromArray),
    };
    return table;
}

void SignalTrigger::OnTriggerEnter(platform::Collider& other) {
    GuardedWalker* pede = Accepted(other);
    if (pede == nullptr) return;
    SingleControl(pede->GetObject());
    inTrigger.push_back(pede->GetObject().Ref());
    ++newIndex;
    pede->triggerIndex = newIndex;
}

void SignalTrigger::OnTriggerExit(platform::Collider& other) {
    GuardedWalker* pede = Accepted(other);
    if (pede == nullptr) return;
    // A walker leaving under a stop order would otherwise keep it, as this guard no longer reaches
    // it once it is off the list.
    pede->isBreaking = false;
    targetIndex = pede->triggerIndex;
    RemoveFromArray(targetIndex);
}

void SignalTrigger::SingleControl(platform::Object& pede) {
    auto* walker = pede.GetComponent<GuardedWalker>();
    auto* signal = GetObject().GetComponentInParent<SignalControl>();
    if (walker == nullptr || signal == nullptr) return;
    state = signal->state;
    mode = signal->pedeMode;
    const bool go = signal->pedestrianGo[mode][state];
    if (!go) {
        walker->isBreaking = true;
    } else if (mode != SignalControl::kNormal || state != SignalControl::kPedestrianHurryStep) {
        // Go in the inverted table is a plain go even in the hurry step: the stop is lifted and no
        // run order is given.
        walker->isBreaking = false;
    } else {
        // The last seconds of green: run, and a standing stop order stays as it was.
        walker->isAction = true;
    }
}

void SignalTrigger::MultipleControl() {
    for (const platform::ObjectRef& entry : inTrigger)
        if (platform::Object* pede = entry.Get()) SingleControl(*pede);
}

void SignalTrigger::RemoveFromArray(int target) {
    // Entries of pedestrians already removed are passed over, as a departed walker is normal.
    for (auto it = inTrigger.begin(); it != inTrigger.end(); ++it) {
        auto* walker = platform::ComponentOf<GuardedWalker>(*it);
        if (walker != nullptr && walker->triggerIndex == target) {
            // Erasing invalidates the iterator, so the search ends here.
            inTrigger.erase(it);
            return;
        }
    }
}

void SignalTrigger::ClearArray() { inTrigger.clear(); }

GuardedWalker* SignalTrigger::Accepted(platform::Collider& other) const {
    platform::Object& hit = other.GetObject();
    if (hit.tag != names::kEnemyTag) return nullptr;
    auto* pede = hit.GetComponentInParent<GuardedWalker>();
    if (pede == nullptr) return nullptr;
    platform::Object* marker = pede->destination.Get();
    if (marker == nullptr) return nullptr;
    // With side -1, a z of -4 gives 4 and is accepted; a z of exactly 0 is refused whatever the
    // side.
    return marker->transform.Position().z * description_->side > 0.0f ? pede : nullptr;
}

}  // namespace crossing
