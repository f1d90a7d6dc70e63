/*
 * Converts between the reference layout and screen pixels. The constructor fixes the usable area
 * and one uniform scale; nothing changes them afterwards. For each query Resolve walks up from the
 * object to find the anchor, shift and factor that hold for it, and ToScreen and ToReference apply
 * them in opposite directions. Box and TouchBox are built on ToScreen, so drawing boxes and touch
 * boxes follow the same placement.
 */
#include "platform/ui/screen_layout.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/runtime/object.h"
#include "platform/ui/rect.h"

namespace crossing::platform {

namespace {

const glm::vec2 kReference(UiRect::kReferenceWidth, UiRect::kReferenceHeight);

bool FillsTheLayout(const UiRect& rect) { return rect.size.x >= kReference.x && rect.size.y >= kReference.y; }

}  // namespace

ScreenLayout::ScreenLayout(glm::vec2 screenPixels, float pixelRatio, glm::vec4 safeInsets)
    : screen_(glm::max(screenPixels, glm::vec2(1.0f))), pixelRatio_(std::max(pixelRatio, 0.25f)) {
    // Insets that leave less than half the screen are not believed.
    const glm::vec4 insets = glm::max(safeInsets, glm::vec4(0.0f));
    const glm::vec2 kept = screen_ - glm::vec2(insets.x + insets.z, insets.y + insets.w);
    const bool believable = kept.x >= screen_.x * 0.5f && kept.y >= screen_.y * 0.5f;
    origin_ = believable ? glm::vec2(insets.x, insets.y) : glm::vec2(0.0f);
    area_ = believable ? kept : screen_;
    // The smaller ratio wins so that both dimensions fit. A 1920 by 1080 screen without insets
    // gives min(1.5, 2) = 1.5; an 800 by 720 one gives min(1, 0.83), so the width decides.
    scale_ = Portrait() ? std::min(area_.x / kPortraitWidth, area_.y / kPortraitHeight)
                        : std::min(area_.y / kReference.y, area_.x / kLandscapeFitWidth);
}

ScreenLayout ScreenLayout::Of(const Input& input) {
    return ScreenLayout(glm::vec2(static_cast<float>(input.screenWidth), static_cast<float>(input.screenHeight)),
                        input.pixelRatio, input.safeInsets);
}

ScreenLayout::Placement ScreenLayout::Resolve(const Object& object) const {
    Placement placement;
    const auto* own = object.GetComponent<UiRect>();
    // Only the object's own size makes it stretch; children of a full-screen rectangle are placed
    // by anchor.
    placement.stretch = own != nullptr && FillsTheLayout(*own);
    if (Portrait())
        for (const Object* o = &object; o != nullptr; o = o->transform.Parent())
            if (const auto* rect = o->GetComponent<UiRect>(); rect != nullptr && rect->portrait) {
                placement.anchor = rect->portrait->anchor;
                // The whole group moves by its root's displacement: a root going from (1100, 600)
                // to (640, 360) shifts everything below it by (-460, -240). On a portrait screen
                // this search comes first, so a portrait setting further up beats a nearer plain
                // anchor.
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
    // The distance to the anchor is what gets scaled. At scale 1.5 on 1920 by 1080, x = 1240
    // anchored at 1 lies 40 left of the edge, so it lands at 1920 - 60 = 1860.
    return origin_ + p.anchor * area_ + (reference + p.shift - p.anchor * kReference) * scale_ * p.scale;
}

glm::vec2 ScreenLayout::ToReference(const Object& object, glm::vec2 pixel) const {
    const Placement p = Resolve(object);
    if (p.stretch) return pixel * kReference / screen_;
    // Undoes ToScreen step by step, so a change to either formula needs the matching change in the
    // other.
    return (pixel - origin_ - p.anchor * area_) / (scale_ * p.scale) + p.anchor * kReference - p.shift;
}

float ScreenLayout::ScaleOf(const Object& object) const {
    const Placement p = Resolve(object);
    if (p.stretch) return std::min(screen_.x / kReference.x, screen_.y / kReference.y);
    return scale_ * p.scale;
}

float ScreenLayout::TextPixels(float layoutPixels) const {
    // At a pixel ratio of 1 the floor is 14 pixels; at 3 it is 12 * 3 = 36.
    return std::max({layoutPixels, kMinTextPixels, kMinTextCss * pixelRatio_});
}

glm::vec4 ScreenLayout::Box(const Object& object) const {
    const auto& rect = *object.GetComponent<UiRect>();
    const bool ownUpright = Portrait() && rect.portrait && rect.portrait->size;
    const glm::vec2 half = (ownUpright ? *rect.portrait->size : rect.size) * 0.5f;
    // The corners are taken about the ordinary centre even in portrait, because ToScreen adds the
    // shift.
    const glm::vec2 lo = ToScreen(object, rect.centre - half);
    const glm::vec2 hi = ToScreen(object, rect.centre + half);
    return {lo, hi};
}

glm::vec4 ScreenLayout::TouchBox(const Object& object) const {
    const glm::vec4 box = Box(object);
    const glm::vec2 centre = (glm::vec2(box.x, box.y) + glm::vec2(box.z, box.w)) * 0.5f;
    // Each axis grows on its own: at a ratio of 2 the minimum is 96, so a 40 by 200 box becomes 96
    // by 200.
    const glm::vec2 half =
        glm::max(glm::vec2(box.z - box.x, box.w - box.y), glm::vec2(kMinTouchCss * pixelRatio_)) * 0.5f;
    return {centre - half, centre + half};
}

bool BoxContains(glm::vec4 box, glm::vec2 point) {
    return point.x >= box.x && point.x <= box.z && point.y >= box.y && point.y <= box.w;
}

}  // namespace crossing::platform
