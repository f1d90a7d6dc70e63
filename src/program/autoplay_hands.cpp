/*
 * Turns wanted holds into presses and releases at a limited rate. Apply first advances the clock
 * and forgets changes a second old or more, then calls Hold for each switch; both draw on the same
 * allowance, so the pedestrian switch wins when one change is left.
 */
#include "program/autoplay_hands.h"

#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"

namespace crossing {

using platform::Object;

void SwitchHands::Apply(const SwitchHolds& wanted, float dt) {
    clock_ += dt;
    while (!changes_.empty() && clock_ - changes_.front() >= 1.0f) changes_.pop_front();
    Hold(pedestrianSwitch_, "PedestrianSwitch", wanted.pedestrian);
    Hold(vehicleSwitch_, "VehicleSwitch", wanted.vehicle);
}

bool SwitchHands::MayChange() const { return static_cast<int>(changes_.size()) < kChangesPerSecond; }

Object* SwitchHands::Named(platform::ObjectRef& cached, const char* name) const {
    if (Object* kept = cached.Get()) return kept;
    Object* found = scene_->Find(name);
    if (found != nullptr) cached = found->Ref();
    return found;
}

void SwitchHands::Hold(platform::ObjectRef& cached, const char* switchName, bool hold) {
    Object* o = Named(cached, switchName);
    auto* button = o != nullptr ? o->GetComponent<platform::Button>() : nullptr;
    // A refused change is not queued: it happens later only if it is still wanted then.
    if (button == nullptr || !button->AcceptsInput() || button->Held() == hold || !MayChange()) return;
    if (hold) button->Press();
    else button->Release(false);
    changes_.push_back(clock_);
}

}  // namespace crossing
