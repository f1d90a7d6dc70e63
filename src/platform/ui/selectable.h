#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace crossing::platform {

// A widget a person can operate. Setting its value from code runs no handler; a person's
// change does. A hidden object or a widget that refuses input takes no events.
class Selectable : public Component {
public:
    bool interactable = true;

    bool AcceptsInput() const;

    // A pointer or finger went down on the widget, moved while held, or came up.
    virtual void PointerDown(glm::vec2 /*at*/) {}
    virtual void PointerDrag(glm::vec2 /*at*/) {}
    virtual void PointerUp(glm::vec2 /*at*/, bool /*over*/) {}
};

// A push button. onPress and onRelease serve held controls; onClick runs when a press is
// released over the button, as a person clicks.
class Button : public Selectable {
public:
    using Handler = std::function<void()>;

    std::vector<Handler> onPress;
    std::vector<Handler> onRelease;
    std::vector<Handler> onClick;
    // A key that holds the button in the window while it is down ("Z"), shown as a caption
    // on its corner; empty for none.
    std::string key;

    void Press();
    void Release(bool over = true);
    bool Held() const { return held_; }

    void PointerDown(glm::vec2 at) override;
    void PointerUp(glm::vec2 at, bool over) override;

private:
    bool held_ = false;
};

// A value in a range, optionally whole numbers only.
class Slider : public Selectable {
public:
    Slider(float minValue, float maxValue, bool wholeNumbers = false)
        : minValue(minValue), maxValue(maxValue), wholeNumbers(wholeNumbers) {}

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    std::vector<std::function<void(float)>> onChange;

    float Value() const { return value_; }
    // From code: clamped (and rounded for whole numbers), no handler runs.
    void SetValue(float value);
    // As a person would: the same, then the handlers run if the value changed.
    void UserSet(float value);

    void PointerDown(glm::vec2 at) override;
    void PointerDrag(glm::vec2 at) override;

private:
    float Fit(float value) const;
    float value_ = 0.0f;
};

// An on/off switch; a click flips it.
class Toggle : public Selectable {
public:
    std::vector<std::function<void(bool)>> onChange;

    bool IsOn() const { return on_; }
    void SetIsOn(bool on) { on_ = on; }
    void UserSet(bool on);

    void PointerUp(glm::vec2 at, bool over) override;

private:
    bool on_ = false;
};

}  // namespace crossing::platform
