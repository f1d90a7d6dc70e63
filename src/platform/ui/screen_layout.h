#pragma once

#include <glm/glm.hpp>

namespace crossing::platform {

class Input;
class Object;
class UiRect;

// How the reference layout lands on a screen of some size in pixels, origin at the bottom
// left, y up. One uniform scale for the whole screen: on a landscape screen the layout's
// height fills the screen's as long as 960 of its width fit; on a portrait one a 720 by
// 1280 frame fits. Each rectangle keeps its distance to its anchor (see UiRect); a
// rectangle the size of the layout stretches over the whole screen. The layout is placed
// inside the screen's safe area, so no control sits under a notch or a home bar; only a
// stretched rectangle reaches under them.
class ScreenLayout {
public:
    static constexpr float kLandscapeFitWidth = 960.0f;
    static constexpr float kPortraitWidth = 720.0f;
    static constexpr float kPortraitHeight = 1280.0f;
    // A control is at least this many CSS pixels each way under a finger.
    static constexpr float kMinTouchCss = 48.0f;

    // No text is drawn smaller than this many pixels high, on the smallest screen too, nor
    // smaller than this many CSS pixels on a dense one.
    static constexpr float kMinTextPixels = 14.0f;
    static constexpr float kMinTextCss = 12.0f;

    // pixelRatio: screen pixels for one CSS pixel. safeInsets: the edges kept clear, in
    // pixels: left, bottom, right, top.
    explicit ScreenLayout(glm::vec2 screenPixels, float pixelRatio = 1.0f, glm::vec4 safeInsets = glm::vec4(0.0f));

    // The screen the input last saw, its density and safe area.
    static ScreenLayout Of(const Input& input);

    bool Portrait() const { return screen_.y > screen_.x; }
    glm::vec2 Screen() const { return screen_; }
    // Pixels for one pixel of the layout, before a group's own factor.
    float Scale() const { return scale_; }
    float PixelRatio() const { return pixelRatio_; }

    // The object's rectangle in pixels: min x, min y, max x, max y. Needs a UiRect.
    glm::vec4 Box(const Object& object) const;
    // The same grown about its centre to the smallest size a finger can hit.
    glm::vec4 TouchBox(const Object& object) const;
    // A point of the reference layout, placed as the object is, in pixels; and back.
    glm::vec2 ToScreen(const Object& object, glm::vec2 reference) const;
    glm::vec2 ToReference(const Object& object, glm::vec2 pixel) const;
    // Pixels for one reference pixel of the object (its text size, its borders).
    float ScaleOf(const Object& object) const;
    // The height in pixels text of this many layout pixels is drawn at, the floors applied.
    float TextPixels(float layoutPixels) const;

private:
    struct Placement {
        glm::vec2 anchor{0.5f};
        glm::vec2 shift{0.0f};
        float scale = 1.0f;
        bool stretch = false;
    };
    Placement Resolve(const Object& object) const;

    glm::vec2 screen_;
    // The safe area's bottom left corner and size.
    glm::vec2 origin_{0.0f};
    glm::vec2 area_;
    float pixelRatio_ = 1.0f;
    float scale_ = 1.0f;
};

// A pixel box (min x, min y, max x, max y) holds the point.
bool BoxContains(glm::vec4 box, glm::vec2 point);

}  // namespace crossing::platform
