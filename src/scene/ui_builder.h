#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace crossing::scene {

// The screen's corners and edges the groups hold to.
namespace screen {
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
}  // namespace screen

// Small helpers that lay out the interface on the 1280x720 reference screen (centre and
// size in pixels, y up) and bind controls to behaviours through weak handles.

class UiBuilder {
public:
    explicit UiBuilder(platform::Scene& scene) : scene_(scene) {}

    platform::Object& Panel(const std::string& name, platform::Object* parent, glm::vec2 centre, glm::vec2 size,
                            glm::vec4 background = glm::vec4(0.0f));
    // A panel that covers what is behind it: presses on it reach nothing below.
    platform::Object& Card(const std::string& name, platform::Object* parent, glm::vec2 centre, glm::vec2 size,
                           glm::vec4 background);
    platform::Object& Label(const std::string& name, platform::Object* parent, glm::vec2 centre, glm::vec2 size,
                            const std::string& text, float fontSize = 22.0f);
    platform::Button& MakeButton(const std::string& name, platform::Object* parent, glm::vec2 centre, glm::vec2 size,
                                 const std::string& caption);
    // The caption sits left of the track and moves with it.
    platform::Slider& MakeSlider(const std::string& name, platform::Object* parent, glm::vec2 centre, float minValue,
                                 float maxValue, bool wholeNumbers, const std::string& caption);
    platform::Toggle& MakeToggle(const std::string& name, platform::Object* parent, glm::vec2 centre,
                                 const std::string& caption);

    // Keeps a group (the object and all below it) at its distance to a point of the screen.
    static void Anchor(platform::Object& group, glm::vec2 anchor);
    // Where the group goes on a screen taller than wide: its centre there on the reference
    // layout, its anchor and a size factor.
    static void Portrait(platform::Object& group, glm::vec2 centre, glm::vec2 anchor, float scale = 1.0f);
    // The group's root takes this size upright (before the factor), once placed there.
    static void UprightSize(platform::Object& group, glm::vec2 size);
    // Where one object goes upright, given in a 720x1280 frame (y up) held at the screen's
    // centre, so an upright screen gets its own rows and columns instead of the wide one
    // shrunk. The object's own size and text scale by the factor.
    static void Upright(platform::Object& object, glm::vec2 at, float scale = 1.0f);

private:
    platform::Scene& scene_;
};

// A handler that runs the member function on the target's behaviour, if both still exist.
template <class T>
auto Call(platform::ObjectRef target, void (T::*fn)()) {
    return [target, fn] {
        if (platform::Object* o = target.Get())
            if (T* behaviour = o->GetComponent<T>()) (behaviour->*fn)();
    };
}

// The same for widgets whose handler receives the new value, which the handlers here
// read from the widget themselves.
template <class T, class V>
auto CallIgnoring(platform::ObjectRef target, void (T::*fn)()) {
    return [call = Call(target, fn)](V) { call(); };
}

}  // namespace crossing::scene
