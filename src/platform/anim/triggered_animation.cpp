#include "platform/anim/triggered_animation.h"

#include "platform/anim/animator.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

void TriggeredAnimation::Update(float dt) {
    const auto* animator = GetObject().GetComponent<Animator>();
    if (animator == nullptr || !animator->GetBool(parameter)) {
        playing_ = false;
        elapsed_ = 0.0f;
        return;
    }
    playing_ = true;
    elapsed_ += dt;
    if (elapsed_ >= length) {
        elapsed_ = 0.0f;
        GetScene().Send(GetObject(), endEvent);
    }
}

}  // namespace crossing::platform
