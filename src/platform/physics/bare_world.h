#pragma once

#include <memory>

namespace crossing::platform {

// The bodies of a physics world copied, as they stand, into a Bullet world with nothing of the
// engine around it, for a benchmark to set the engine's step beside: either the same settings,
// layers, shapes, masses, joints and trigger volumes (as Bullet keeps them: objects with no
// contact response), or the floor, each body one box round its shapes with no trigger and no
// joint. The shapes are the world's own: step a copy before the world steps again.
class BareWorld {
public:
    enum class Detail { Same, Floor };

    ~BareWorld();
    // Wall seconds spent in that many steps of dt.
    double Step(float dt, int steps);

    struct Parts;
    explicit BareWorld(std::unique_ptr<Parts> parts);

private:
    std::unique_ptr<Parts> parts_;
};

}  // namespace crossing::platform
