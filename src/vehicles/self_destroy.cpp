/*
 * Schedules an object's removal and starts a timer that turns its colliders into triggers. Both
 * delays count from Start, so the fall shows only if fallTime is the shorter: the defaults leave 2
 * - 1 = 1 s of falling.
 */
#include "vehicles/self_destroy.h"

#include "platform/physics/collider.h"
#include "platform/runtime/scene.h"

namespace crossing {

const platform::OperationTable& SelfDestroy::Operations() const {
    static const platform::OperationTable table{
        platform::RoutineOp("Erase", &SelfDestroy::Erase),
    };
    return table;
}

void SelfDestroy::Start() {
    GetScene().Destroy(GetObject(), destroyTime);
    StartRoutine("Erase");
}

platform::Routine SelfDestroy::Erase() {
    co_await platform::Wait{fallTime};
    // Collected after the wait, so colliders added in the meantime are included. Disabled ones are
    // left as they are.
    for (platform::Collider* collider : GetObject().GetComponentsInChildren<platform::Collider>())
        // A plane is ground and never a trigger.
        if (collider->enabled && collider->GetShape() != platform::Collider::Shape::Plane) collider->SetTrigger(true);
}

}  // namespace crossing
