#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "score/end_wall.h"

namespace crossing {

// A far wall across one end of the road: it takes vehicles out of the scene, and one that
// got through cleanly (nobody run over, never rampaged) earns save points while PLAYING.
class EndwallVehicle : public EndWall {
public:
    // Set by the scene.
    platform::ClipRef passed;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    // A vehicle just spawned at this end drives away from the wall through its volume.
    bool HeadingAway(const platform::Object& vehicle) const;
    void Reward(const std::string& name, int points);
};

}  // namespace crossing
