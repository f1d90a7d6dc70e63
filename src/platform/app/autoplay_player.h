#pragma once

#include <string>

namespace crossing::platform {

class Button;
class Scene;

// A player that touches nothing but the two held signal switches. Each frame it looks at
// the junction, decides whether pedestrians or vehicles should have the road, and holds
// a switch where the lights' own cycle says otherwise.
class AutoplayPlayer {
public:
    enum class Goal { Good, Evil };

    AutoplayPlayer(Scene& scene, Goal goal) : scene_(&scene), goal_(goal) {}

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
    void Hold(const char* switchName, bool hold);

    Scene* scene_;
    Goal goal_;
};

}  // namespace crossing::platform
