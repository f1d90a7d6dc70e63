#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "score/end_wall.h"

namespace crossing {

// An end wall on the far pavement: a pedestrian reaching the wall of its destination's
// side is saved (counted while a level runs) and vanishes in a puff of smoke.
class EndwallPede : public EndWall {
public:
    // Set by the scene.
    platform::ClipRef save;
    std::string smoke;

    // The latest save line, without its colour tags.
    std::string message;
    // The latest pedestrian that entered.
    platform::ObjectRef enemy;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace crossing
