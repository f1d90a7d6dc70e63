#include "program/autoplay_novice_policy.h"

#include <vector>

#include <glm/glm.hpp>

namespace crossing {

namespace {

// The view with only the movers near enough for a new player to heed.
PlayerView Attended(PlayerView view) {
    const auto far = [](const SeenMover& m) {
        return glm::length(glm::vec2(m.position.x, m.position.z)) > NovicePolicy::kAttention;
    };
    std::erase_if(view.walkers, far);
    std::erase_if(view.vehicles, far);
    return view;
}

}  // namespace

SwitchHolds NovicePolicy::Decide(const PlayerView& view) {
    seen_.push_back(Attended(view));
    // The latest view at least the reaction time old is the one acted on; before there is
    // one, the hands stay as they are.
    const float actedOn = view.seenAt - kReactionSeconds;
    while (seen_.size() > 1 && seen_[1].seenAt <= actedOn) seen_.pop_front();
    if (seen_.front().seenAt > actedOn) return holds_;

    const SwitchHolds wanted = simple_.Decide(seen_.front());
    if (wanted.pedestrian != holds_.pedestrian && pace_.TryChange(view.seenAt)) holds_.pedestrian = wanted.pedestrian;
    if (wanted.vehicle != holds_.vehicle && pace_.TryChange(view.seenAt)) holds_.vehicle = wanted.vehicle;
    return holds_;
}

}  // namespace crossing
