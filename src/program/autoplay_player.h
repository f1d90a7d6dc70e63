#pragma once

#include "platform/runtime/object_ref.h"

namespace crossing {

namespace platform {
class Object;
class Scene;
}  // namespace platform

// A player that touches nothing but the two held signal switches. Each frame it looks at
// the junction, decides whether pedestrians or vehicles should have the road, and holds
// a switch where the lights' own cycle says otherwise.
class AutoplayPlayer {
public:
    enum class Goal { Good, Evil };

    AutoplayPlayer(platform::Scene& scene, Goal goal) : scene_(&scene), goal_(goal) {}

    // Call once a frame, before the frame runs.
    void Play();

private:
    struct Road {
        bool pedestriansOnRoad = false;
        bool pedestriansWaiting = false;
        bool carsNear = false;
        bool carsWaiting = false;
    };

    Road Look() const;
    void Hold(platform::ObjectRef& cached, const char* switchName, bool hold);
    // The object of that name, found once and again only after it is gone.
    platform::Object* Named(platform::ObjectRef& cached, const char* name) const;

    platform::Scene* scene_;
    Goal goal_;
    platform::ObjectRef crossroad_;
    platform::ObjectRef pedestrianSwitch_;
    platform::ObjectRef vehicleSwitch_;
};

}  // namespace crossing
