#include "platform/ui/ui_events.h"

#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"

namespace crossing::platform {

void UiEvents::Dispatch(const std::vector<InputEvent>& events, const Input& input) {
    layout_ = ScreenLayout(glm::vec2(static_cast<float>(input.screenWidth), static_cast<float>(input.screenHeight)));
    if (!takesPresses) return;
    using Kind = InputEvent::Kind;
    for (const auto& e : events) {
        const glm::vec2 at = e.position;
        switch (e.kind) {
            case Kind::PointerDown: Down(kMouse, at); break;
            case Kind::PointerMove: Drag(kMouse, at); break;
            case Kind::PointerUp: Up(kMouse, at); break;
            case Kind::TouchDown: Down(e.fingerId, at); break;
            case Kind::TouchMove: Drag(e.fingerId, at); break;
            case Kind::TouchUp: Up(e.fingerId, at); break;
            default: break;
        }
    }
}

void UiEvents::Down(int pointer, glm::vec2 at) {
    const auto& objects = scene_->Objects();
    // Later objects draw on top, so they are hit first.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const auto* rect = (*it)->GetComponent<UiRect>();
        if (rect == nullptr) continue;
        auto* widget = (*it)->GetComponent<Selectable>();
        if (widget != nullptr && widget->AcceptsInput() && BoxContains(layout_.TouchBox(**it), at)) {
            pressed_[pointer] = (*it)->Ref();
            widget->PointerDown(layout_.ToReference(**it, at));
            return;
        }
        if (rect->blocksInput && (*it)->ActiveInHierarchy() && BoxContains(layout_.Box(**it), at)) return;
    }
}

void UiEvents::Drag(int pointer, glm::vec2 at) {
    auto it = pressed_.find(pointer);
    if (it == pressed_.end()) return;
    if (Object* o = it->second.Get())
        if (auto* widget = o->GetComponent<Selectable>(); widget != nullptr && widget->AcceptsInput())
            widget->PointerDrag(layout_.ToReference(*o, at));
}

void UiEvents::Up(int pointer, glm::vec2 at) {
    auto it = pressed_.find(pointer);
    if (it == pressed_.end()) return;
    const ObjectRef ref = it->second;
    pressed_.erase(it);
    Object* o = ref.Get();
    if (o == nullptr) return;
    auto* widget = o->GetComponent<Selectable>();
    const bool over = o->GetComponent<UiRect>() != nullptr && BoxContains(layout_.TouchBox(*o), at);
    if (widget != nullptr) widget->PointerUp(layout_.ToReference(*o, at), over && widget->AcceptsInput());
}

}  // namespace crossing::platform
