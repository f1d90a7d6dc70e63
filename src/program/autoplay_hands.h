#pragma once

#include "platform/runtime/object_ref.h"
#include "program/autoplay_change_limit.h"
#include "program/autoplay_policy.h"

namespace crossing {

namespace platform {
class Object;
class Scene;
}  // namespace platform

// The player's two hands on the signal switches: presses and releases "PedestrianSwitch"
// and "VehicleSwitch" as a policy asks, but no more than a person could, at most
// kChangesPerSecond changes in any second. A change asked too soon waits.
class SwitchHands {
public:
    static constexpr int kChangesPerSecond = 4;

    explicit SwitchHands(platform::Scene& scene) : scene_(&scene) {}

    // Call once a frame of dt seconds with the holds wanted now.
    void Apply(const SwitchHolds& wanted, float dt);

private:
    void Hold(platform::ObjectRef& cached, const char* switchName, bool hold);
    // The object of that name, found once and again only after it is gone.
    platform::Object* Named(platform::ObjectRef& cached, const char* name) const;

    platform::Scene* scene_;
    float clock_ = 0.0f;
    ChangeLimit pace_{kChangesPerSecond};
    platform::ObjectRef pedestrianSwitch_;
    platform::ObjectRef vehicleSwitch_;
};

}  // namespace crossing
