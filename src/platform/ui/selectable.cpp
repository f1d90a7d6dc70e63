/*
 * Carries out what a person does to buttons, sliders and toggles. Pointer events end in Press,
 * Release or UserSet, which first tell the scene's WidgetWatch, then change the state, then run
 * the handlers. Handlers therefore see the new state, and the watch hears of a change before
 * anything it sets off.
 */
#include "platform/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/widget_watch.h"

namespace crossing::platform {

namespace {

void Tell(const Component& widget, WidgetWatch::Kind kind, float value = 0.0f) {
    Scene& scene = widget.GetScene();
    if (!scene.Has<WidgetWatch>()) return;
    const WidgetWatch& watch = scene.Shared<WidgetWatch>();
    if (watch.heard) watch.heard(kind, widget.GetObject(), value);
}

}  // namespace

bool Selectable::AcceptsInput() const { return interactable && enabled && GetObject().ActiveInHierarchy(); }

void Button::Press() {
    Tell(*this, WidgetWatch::Kind::Press);
    held_ = true;
    // Runs over a copy, so a handler may add to or clear the list without upsetting the loop.
    for (const auto& handler : std::vector<Handler>(onPress)) handler();
}

void Button::Release(bool over) {
    Tell(*this, over ? WidgetWatch::Kind::Release : WidgetWatch::Kind::ReleaseOff);
    held_ = false;
    for (const auto& handler : std::vector<Handler>(onRelease)) handler();
    if (over)
        for (const auto& handler : std::vector<Handler>(onClick)) handler();
}

void Button::PointerDown(glm::vec2) { Press(); }

// A held switch lets go wherever the finger comes up; only a release over it clicks.
void Button::PointerUp(glm::vec2, bool over) {
    // Without a press still held there is nothing to let go, and no handler runs.
    if (held_) Release(over);
}

float Slider::Fit(float value) const {
    // Sorting the ends allows a slider whose minValue is the larger; std::clamp needs them in
    // order.
    float fitted = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) fitted = std::round(fitted);
    return fitted;
}

void Slider::SetValue(float value) { value_ = Fit(value); }

void Slider::UserSet(float value) {
    const float fitted = Fit(value);
    // Compares after fitting, so a drag that stays within one whole number runs no handler.
    if (fitted == value_) return;
    Tell(*this, WidgetWatch::Kind::Slide, fitted);
    value_ = fitted;
    for (const auto& handler : std::vector<std::function<void(float)>>(onChange)) handler(value_);
}

void Slider::PointerDown(glm::vec2 at) { PointerDrag(at); }

void Slider::PointerDrag(glm::vec2 at) {
    const auto* rect = GetObject().GetComponent<UiRect>();
    if (rect == nullptr || rect->size.x <= 0.0f) return;
    // With centre 640 and width 200 the left edge is 540, so x = 590 gives t = 0.25; a range of 0
    // to 10 then yields 2.5. Past the ends t stays at 0 or 1.
    const float t = std::clamp((at.x - (rect->centre.x - rect->size.x * 0.5f)) / rect->size.x, 0.0f, 1.0f);
    UserSet(minValue + t * (maxValue - minValue));
}

void Toggle::UserSet(bool on) {
    if (on == on_) return;
    Tell(*this, WidgetWatch::Kind::Toggle, on ? 1.0f : 0.0f);
    on_ = on;
    for (const auto& handler : std::vector<std::function<void(bool)>>(onChange)) handler(on_);
}

void Toggle::PointerUp(glm::vec2, bool over) {
    // The flip waits for the release, so sliding off the toggle first cancels it.
    if (over) UserSet(!on_);
}

}  // namespace crossing::platform
