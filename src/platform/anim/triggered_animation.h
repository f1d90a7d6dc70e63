#pragma once

#include <string>
#include <utility>

#include "platform/runtime/behaviour.h"

namespace crossing::platform {

// A one-shot animation that starts when a bool parameter of the object's Animator turns
// true and, when it has run its length, invokes its end event by name on the object (as
// an authored animation event would). The renderer reads Progress().
class TriggeredAnimation : public Behaviour {
public:
    TriggeredAnimation(std::string parameter, float length, std::string endEvent)
        : parameter(std::move(parameter)), length(length), endEvent(std::move(endEvent)) {}

    std::string parameter;
    float length = 1.0f;
    std::string endEvent;

    void Update(float dt) override;
    // 0 to 1 while playing, 0 when idle.
    float Progress() const { return playing_ ? elapsed_ / length : 0.0f; }

private:
    bool playing_ = false;
    bool finished_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace crossing::platform
