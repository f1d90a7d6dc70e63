/*
 * Decides which widget each pointer works and which events are kept from the scene. Each frame
 * Dispatch takes the current layout and notes the shown widgets before any event is routed, since
 * hit testing and the settling check depend on both. A press goes through Hit to one object;
 * owned_ then marks the pointer as taken, while pressed_ names the widget that gets its drags and
 * release. The two differ when a press lands on a bare card or an unsettled widget: it is taken,
 * but nobody is told.
 */
#include "platform/ui/ui_events.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/runtime/component_list.h"
#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"

namespace crossing::platform {

namespace {

// How far the point lies outside the box, in pixels; 0 inside.
float Outside(glm::vec4 box, glm::vec2 point) {
    // On each axis at most one difference is positive. A point 3 to the right of the box and 4
    // above it has a gap of (3, 4), so the distance is 5.
    const glm::vec2 gap = glm::max(glm::max(glm::vec2(box.x, box.y) - point, point - glm::vec2(box.z, box.w)), 0.0f);
    return glm::length(gap);
}

bool TakesPresses(const Object& object) {
    const auto* rect = object.GetComponent<UiRect>();
    return rect != nullptr && (rect->blocksInput || object.GetComponent<Selectable>() != nullptr);
}

}  // namespace

void UiEvents::Dispatch(Input& input) {
    layout_ = ScreenLayout::Of(input);
    if (!takesPresses) {
        // Without the callback no event passes through the widgets.
        input.BeginFrame();
        return;
    }
    NoteShownWidgets();
    input.BeginFrame([this](const InputEvent& e) { return Route(e); });
}

void UiEvents::NoteShownWidgets() {
    const double now = scene_->time.unscaledTime;
    // The negative start value marks that no frame has been noted yet. Later a frame of two
    // seconds adds only 0.1.
    if (lastNoted_ >= 0.0) onScreen_ += std::clamp(now - lastNoted_, 0.0, kLongestCountedFrame);
    lastNoted_ = now;
    shownNext_.clear();
    for (const UiRect* rect : scene_->Shared<ComponentList<UiRect>>().Items()) {
        const Object& object = rect->GetObject();
        // Whether the widget accepts input is not asked, so one that is shown but disabled keeps
        // its time on screen. One that is hidden when a frame is noted loses its entry and starts
        // afresh.
        if (!TakesPresses(object) || !object.ActiveInHierarchy()) continue;
        const auto before = ShownEntry(object);
        // The same address may be a new object: the reference tells.
        const bool same = before != shown_.end() && before->ref.Get() == &object;
        shownNext_.push_back(same ? *before : Shown{&object, object.Ref(), onScreen_, scene_->time.frameCount});
    }
    // ShownEntry searches by halves with this same order, so the two must match. std::less is used
    // because a plain < on unrelated pointers has no guaranteed order.
    std::sort(shownNext_.begin(), shownNext_.end(),
              [](const Shown& a, const Shown& b) { return std::less<const Object*>()(a.object, b.object); });
    shown_.swap(shownNext_);
}

std::vector<UiEvents::Shown>::const_iterator UiEvents::ShownEntry(const Object& object) const {
    const auto it = std::lower_bound(shown_.begin(), shown_.end(), &object, [](const Shown& entry, const Object* key) {
        return std::less<const Object*>()(entry.object, key);
    });
    return it != shown_.end() && it->object == &object ? it : shown_.end();
}

bool UiEvents::Settled(const Object& object) const {
    const auto it = ShownEntry(object);
    // A press handled in the frame after the one that noted the widget may have come while
    // that frame was still being drawn, before anyone saw it: a slow first frame must not
    // count as time on screen.
    return it != shown_.end() && scene_->time.frameCount - it->frame >= 2 && onScreen_ - it->since >= kSettleSeconds;
}

bool UiEvents::Route(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    const int pointer =
        e.kind == Kind::TouchDown || e.kind == Kind::TouchMove || e.kind == Kind::TouchUp ? e.fingerId : kMouse;
    switch (e.kind) {
        case Kind::PointerDown:
        case Kind::TouchDown: return Down(pointer, e.position);
        case Kind::PointerMove:
        case Kind::TouchMove: Drag(pointer, e.position); break;
        case Kind::PointerUp:
        case Kind::TouchUp: Up(pointer, e.position); break;
        default: break;
    }
    // A pointer that went down outside the controls is not owned, so its moves are not claimed
    // even when they cross a widget.
    return owned_.count(pointer) != 0;
}

Object* UiEvents::Hit(glm::vec2 at) const {
    const auto& objects = scene_->Objects();
    Object* nearest = nullptr;
    float nearestGap = std::numeric_limits<float>::max();
    // Later objects draw on top, so they are hit first; a nearer widget below a farther
    // one still wins, so that two grown touch boxes never share a point.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const auto* rect = (*it)->GetComponent<UiRect>();
        if (rect == nullptr) continue;
        const auto* widget = (*it)->GetComponent<Selectable>();
        if (widget != nullptr && widget->AcceptsInput() && BoxContains(layout_.TouchBox(**it), at)) {
            // The gap is measured to the drawn box, not the grown one. Inside it the gap is 0,
            // which no lower widget can beat, and the strict comparison leaves ties to the one on
            // top.
            const float gap = Outside(layout_.Box(**it), at);
            if (gap < nearestGap) {
                nearest = *it;
                nearestGap = gap;
            }
            continue;
        }
        // Also reached by a blocking widget that refuses input, which still shields what is below.
        // A widget found above it, through its touch box, keeps the press.
        if (rect->blocksInput && (*it)->ActiveInHierarchy() && BoxContains(layout_.Box(**it), at))
            return nearest != nullptr ? nearest : *it;
    }
    return nearest;
}

bool UiEvents::Down(int pointer, glm::vec2 at) {
    Object* hit = Hit(at);
    if (hit == nullptr) return false;
    // Owned before the checks below, so a press that is ignored still does not reach the scene.
    owned_.insert(pointer);
    auto* widget = hit->GetComponent<Selectable>();
    if (widget == nullptr || !widget->AcceptsInput() || !Settled(*hit)) return true;
    // Kept as a reference, because the object may be gone before the pointer comes up.
    pressed_[pointer] = hit->Ref();
    widget->PointerDown(layout_.ToReference(*hit, at));
    return true;
}

void UiEvents::Drag(int pointer, glm::vec2 at) {
    auto it = pressed_.find(pointer);
    if (it == pressed_.end()) return;
    // A widget that refuses input for a while misses these drags but stays pressed, and hears
    // later ones if it accepts again.
    if (Object* o = it->second.Get())
        if (auto* widget = o->GetComponent<Selectable>(); widget != nullptr && widget->AcceptsInput())
            widget->PointerDrag(layout_.ToReference(*o, at));
}

void UiEvents::Up(int pointer, glm::vec2 at) {
    owned_.erase(pointer);
    auto it = pressed_.find(pointer);
    if (it == pressed_.end()) return;
    const ObjectRef ref = it->second;
    // The entry goes before the widget is told, so the press is already over when its handlers
    // run.
    pressed_.erase(it);
    Object* o = ref.Get();
    if (o == nullptr) return;
    auto* widget = o->GetComponent<Selectable>();
    // The widget hears the release even if it now refuses input, so a held button lets go; over is
    // then false and nothing clicks. Hit is asked again because something may have come to lie on
    // top since the press.
    if (widget != nullptr) widget->PointerUp(layout_.ToReference(*o, at), Hit(at) == o && widget->AcceptsInput());
}

}  // namespace crossing::platform
