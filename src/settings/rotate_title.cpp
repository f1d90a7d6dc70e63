/*
 * Scales the turn by dt, so frame rate does not change the speed.
 */
#include "settings/rotate_title.h"

#include "platform/runtime/object.h"

namespace crossing {

void RotateTitle::Update(float dt) { GetObject().transform.RotateLocal({0.0f, 0.0f, 1.0f}, -10.0f * dt); }

}  // namespace crossing
