#include "platform/anim/triggered_animation.h"

#include "platform/anim/animator.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

void TriggeredAnimation::Update(float dt) {
    const auto* animator = GetObject().GetComponent<Animator>();
    if (animator == nullptr || !animator->GetBool(parameter)) {
        playing_ = finished_ = false;
        elapsed_ = 0.0f;
        return;
    }
    // Once played, it holds its last pose until the parameter is cleared and set again.
    if (finished_) return;
    playing_ = true;
    elapsed_ += dt;
    if (elapsed_ >= length) {
        playing_ = false;
        finished_ = true;
        elapsed_ = 0.0f;
        GetScene().Send(GetObject(), endEvent);
    }
}

}  // namespace crossing::platform
