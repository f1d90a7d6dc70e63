#pragma once

#include <memory>

#include "program/autoplay_hands.h"
#include "program/autoplay_policy.h"

namespace crossing {

namespace platform {
class Scene;
}

// A player at the screen: each frame it looks at the junction as a person sees it, asks
// its policy which switches to hold, and holds them with a person's hands.
class AutoplayPlayer {
public:
    AutoplayPlayer(platform::Scene& scene, std::unique_ptr<AutoplayPolicy> policy)
        : scene_(&scene), policy_(std::move(policy)), hands_(scene) {}

    // Call once a frame of dt seconds, before the frame runs.
    void Play(float dt);

private:
    platform::Scene* scene_;
    std::unique_ptr<AutoplayPolicy> policy_;
    SwitchHands hands_;
};

}  // namespace crossing
