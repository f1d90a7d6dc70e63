/*
 * Solves Bullet's joints and contacts island by island and lists the bodies still awake after a
 * step. Within a step Bullet predicts motion, then has the constraints solved; the list of awake
 * bodies is made after it. Solving sorts the joints by island tag, and the island manager then
 * hands the islands to a callback that picks out each one's run of joints and solves it at once or
 * adds it to a group. The callback borrows the sorted joints, so that list must not change while
 * islands are processed.
 */
#include "platform/physics/island_world.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace crossing::platform {

namespace {

// A static body has a negative tag, so the joint takes the tag of whichever body belongs to an
// island, A first: tags -1 and 7 give 7. With neither in an island the result is negative and
// sorts ahead of the island ids.
int IslandOf(const btTypedConstraint* c) {
    const int a = c->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

struct ByIsland {
    bool operator()(const IslandWorld::IslandJoint& a, const IslandWorld::IslandJoint& b) const {
        return a.island < b.island;
    }
};

// Gathers islands into groups of at least the solver's batch size, as Bullet does.
class Islands final : public btSimulationIslandManager::IslandCallback {
public:
    Islands(btConstraintSolver& solver, btContactSolverInfo& info, btTypedConstraint** sorted, int count,
            btIDebugDraw* draw, btDispatcher* dispatcher)
        : solver_(solver), info_(info), sorted_(sorted), count_(count), draw_(draw), dispatcher_(dispatcher) {}

    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                       int islandId) override {
        btTypedConstraint** end = sorted_ + count_;
        // Both searches need the joints ordered by IslandOf. For tags 2, 2, 5, 7 and island 5,
        // first is index 2 and last is index 3, so one joint is passed; an island without joints
        // gives an empty range.
        btTypedConstraint** first = std::lower_bound(
            sorted_, end, islandId, [](const btTypedConstraint* c, int id) { return IslandOf(c) < id; });
        btTypedConstraint** last =
            std::upper_bound(first, end, islandId, [](int id, const btTypedConstraint* c) { return id < IslandOf(c); });
        const int joints = static_cast<int>(last - first);
        if (info_.m_minimumSolverBatchSize <= 1) {
            solver_.solveGroup(bodies, numBodies, manifolds, numManifolds, joints > 0 ? first : nullptr, joints, info_,
                               draw_, dispatcher_);
            return;
        }
        for (int i = 0; i < numBodies; ++i) bodies_.push_back(bodies[i]);
        for (int i = 0; i < numManifolds; ++i) manifolds_.push_back(manifolds[i]);
        for (btTypedConstraint** c = first; c != last; ++c) joints_.push_back(*c);
        // Joints and contact manifolds count towards the batch, bodies don't, and the size must be
        // exceeded: with a minimum of 128, islands of 100 and 28 wait, and one more manifold sends
        // them all to the solver together.
        if (joints_.size() + manifolds_.size() > info_.m_minimumSolverBatchSize) Flush();
    }

    void Flush() {
        solver_.solveGroup(bodies_.size() ? &bodies_[0] : nullptr, bodies_.size(),
                           manifolds_.size() ? &manifolds_[0] : nullptr, manifolds_.size(),
                           joints_.size() ? &joints_[0] : nullptr, joints_.size(), info_, draw_, dispatcher_);
        bodies_.resize(0);
        manifolds_.resize(0);
        joints_.resize(0);
    }

private:
    btConstraintSolver& solver_;
    btContactSolverInfo& info_;
    btTypedConstraint** sorted_;
    int count_;
    btIDebugDraw* draw_;
    btDispatcher* dispatcher_;
    btAlignedObjectArray<btCollisionObject*> bodies_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
    btAlignedObjectArray<btTypedConstraint*> joints_;
};

}  // namespace

void IslandWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    // Sorted with each island read once up front: the sort makes the same moves as on the
    // joints themselves, without reading two bodies for every compare.
    const int count = getNumConstraints();
    byIsland_.resize(count);
    for (int i = 0; i < count; ++i) byIsland_[i] = {IslandOf(getConstraint(i)), getConstraint(i)};
    byIsland_.quickSort(ByIsland());
    m_sortedConstraints.resize(count);
    for (int i = 0; i < count; ++i) m_sortedConstraints[i] = byIsland_[i].joint;
    btTypedConstraint** sorted = getNumConstraints() > 0 ? &m_sortedConstraints[0] : nullptr;
    Islands islands(*m_constraintSolver, solverInfo, sorted, m_sortedConstraints.size(), getDebugDrawer(),
                    getCollisionWorld()->getDispatcher());
    m_constraintSolver->prepareSolve(getCollisionWorld()->getNumCollisionObjects(),
                                     getCollisionWorld()->getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getCollisionWorld()->getDispatcher(), getCollisionWorld(), &islands);
    // The last group may not have passed the batch size; without this call its islands would go
    // unsolved in this step.
    islands.Flush();
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

void IslandWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject() || body.getActivationState() == ISLAND_SLEEPING) continue;
        body.applyDamping(timeStep);
        body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
}

void IslandWorld::synchronizeMotionStates() {
    awake_.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->isActive()) awake_.push_back(m_nonStaticRigidBodies[i]);
}

}  // namespace crossing::platform
