#pragma once

#include <btBulletDynamicsCommon.h>

namespace crossing::platform {

// Bullet's dynamics world with two changes that leave every result as it was. Each island
// finds its joints by a binary search of the joints sorted by island, where Bullet's own walk
// reads every joint of the world for every island awake, so a crossing full of bodies falling
// at once cost the square of their number; the islands are solved in the same groups and
// order. And a sleeping body's motion is not predicted: it has no velocity, so the prediction
// would give back the place it already holds.
class IslandWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void solveConstraints(btContactSolverInfo& solverInfo) override;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

}  // namespace crossing::platform
