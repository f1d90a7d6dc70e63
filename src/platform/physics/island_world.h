#pragma once

#include <btBulletDynamicsCommon.h>

namespace crossing::platform {

// Bullet's dynamics world with two changes that leave every result as it was. Each island
// finds its joints by a binary search of the joints sorted by island, where Bullet's own walk
// reads every joint of the world for every island awake, so a crossing full of bodies falling
// at once cost the square of their number; the islands are solved in the same groups and
// order. And a sleeping body's motion is not predicted: it has no velocity, so the prediction
// would give back the place it already holds. Its bodies have no motion states: in their
// place the bodies awake after a step are listed, so the write-back passes over the others
// without reading them.
class IslandWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void solveConstraints(btContactSolverInfo& solverInfo) override;
    void synchronizeMotionStates() override;
    // The bodies awake after the last step, in the world's order.
    const btAlignedObjectArray<btRigidBody*>& AwakeAfterStep() const { return awake_; }

    // A joint and its island as the step found it.
    struct IslandJoint {
        int island = 0;
        btTypedConstraint* joint = nullptr;
    };

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    btAlignedObjectArray<btRigidBody*> awake_;
    btAlignedObjectArray<IslandJoint> byIsland_;
};

}  // namespace crossing::platform
