#include "platform/ui/screen_layout.h"

#include <algorithm>

#include "platform/runtime/object.h"
#include "platform/ui/rect.h"

namespace crossing::platform {

namespace {

const glm::vec2 kReference(UiRect::kReferenceWidth, UiRect::kReferenceHeight);

bool FillsTheLayout(const UiRect& rect) { return rect.size.x >= kReference.x && rect.size.y >= kReference.y; }

}  // namespace

ScreenLayout::ScreenLayout(glm::vec2 screenPixels, float pixelRatio)
    : screen_(glm::max(screenPixels, glm::vec2(1.0f))), pixelRatio_(std::max(pixelRatio, 0.25f)) {
    scale_ = Portrait() ? std::min(screen_.x / kPortraitWidth, screen_.y / kPortraitHeight)
                        : std::min(screen_.y / kReference.y, screen_.x / kLandscapeFitWidth);
}

ScreenLayout::Placement ScreenLayout::Resolve(const Object& object) const {
    Placement placement;
    const auto* own = object.GetComponent<UiRect>();
    placement.stretch = own != nullptr && FillsTheLayout(*own);
    if (Portrait())
        for (const Object* o = &object; o != nullptr; o = o->transform.Parent())
            if (const auto* rect = o->GetComponent<UiRect>(); rect != nullptr && rect->portrait) {
                placement.anchor = rect->portrait->anchor;
                placement.shift = rect->portrait->centre - rect->centre;
                placement.scale = rect->portrait->scale;
                return placement;
            }
    for (const Object* o = &object; o != nullptr; o = o->transform.Parent())
        if (const auto* rect = o->GetComponent<UiRect>(); rect != nullptr && rect->anchor) {
            placement.anchor = *rect->anchor;
            return placement;
        }
    return placement;
}

glm::vec2 ScreenLayout::ToScreen(const Object& object, glm::vec2 reference) const {
    const Placement p = Resolve(object);
    if (p.stretch) return reference * screen_ / kReference;
    return p.anchor * screen_ + (reference + p.shift - p.anchor * kReference) * scale_ * p.scale;
}

glm::vec2 ScreenLayout::ToReference(const Object& object, glm::vec2 pixel) const {
    const Placement p = Resolve(object);
    if (p.stretch) return pixel * kReference / screen_;
    return (pixel - p.anchor * screen_) / (scale_ * p.scale) + p.anchor * kReference - p.shift;
}

float ScreenLayout::ScaleOf(const Object& object) const {
    const Placement p = Resolve(object);
    if (p.stretch) return std::min(screen_.x / kReference.x, screen_.y / kReference.y);
    return scale_ * p.scale;
}

float ScreenLayout::TextPixels(float layoutPixels) const {
    return std::max({layoutPixels, kMinTextPixels, kMinTextCss * pixelRatio_});
}

glm::vec4 ScreenLayout::Box(const Object& object) const {
    const auto& rect = *object.GetComponent<UiRect>();
    const glm::vec2 lo = ToScreen(object, rect.centre - rect.size * 0.5f);
    const glm::vec2 hi = ToScreen(object, rect.centre + rect.size * 0.5f);
    return {lo, hi};
}

glm::vec4 ScreenLayout::TouchBox(const Object& object) const {
    const glm::vec4 box = Box(object);
    const glm::vec2 centre = (glm::vec2(box.x, box.y) + glm::vec2(box.z, box.w)) * 0.5f;
    const glm::vec2 half =
        glm::max(glm::vec2(box.z - box.x, box.w - box.y), glm::vec2(kMinTouchCss * pixelRatio_)) * 0.5f;
    return {centre - half, centre + half};
}

bool BoxContains(glm::vec4 box, glm::vec2 point) {
    return point.x >= box.x && point.x <= box.z && point.y >= box.y && point.y <= box.w;
}

}  // namespace crossing::platform
