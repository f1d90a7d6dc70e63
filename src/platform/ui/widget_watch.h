#pragma once

#include <functional>

namespace crossing::platform {

class Object;

// Hears every change a person (or a script acting as one) makes to a widget, so a run can
// be recorded; the widgets of a scene without one tell nobody.
struct WidgetWatch {
    enum class Kind { Press, Release, ReleaseOff, Slide, Toggle };
    // value: a slider's new value, or 1 and 0 for a toggle turned on and off.
    std::function<void(Kind kind, const Object& widget, float value)> heard;
};

}  // namespace crossing::platform
