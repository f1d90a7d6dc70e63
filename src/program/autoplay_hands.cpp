/*
 * Turns the holds wanted into presses and releases, keeping its own clock from the frame times.
 */
#include "program/autoplay_hands.h"

#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"

namespace crossing {

using platform::Object;

void SwitchHands::Apply(const SwitchHolds& wanted, float dt) {
    clock_ += dt;
    // Served first, so when the pace has room for one change this switch takes it and the other
    // waits.
    Hold(pedestrianSwitch_, "PedestrianSwitch", wanted.pedestrian);
    Hold(vehicleSwitch_, "VehicleSwitch", wanted.vehicle);
}

Object* SwitchHands::Named(platform::ObjectRef& cached, const char* name) const {
    if (Object* kept = cached.Get()) return kept;
    Object* found = scene_->Find(name);
    if (found != nullptr) cached = found->Ref();
    return found;
}

void SwitchHands::Hold(platform::ObjectRef& cached, const char* switchName, bool hold) {
    Object* o = Named(cached, switchName);
    auto* button = o != nullptr ? o->GetComponent<platform::Button>() : nullptr;
    // The pace is asked last, since asking counts a change; a refused one is tried again next
    // frame if still wanted.
    if (button == nullptr || !button->AcceptsInput() || button->Held() == hold || !pace_.TryChange(clock_)) return;
    if (hold)
        button->Press();
    else
        button->Release(false);
}

}  // namespace crossing
