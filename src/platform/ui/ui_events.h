#pragma once

#include <map>
#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/object_ref.h"
#include "platform/ui/screen_layout.h"

namespace crossing::platform {

class Scene;

// Routes pointer and finger events to the widgets under them: the topmost shown widget
// that accepts input takes the press and keeps it until that pointer comes up. A shown
// blocking rectangle above every such widget takes the press and does nothing with it.
// Positions are screen pixels, placed as the screen's layout puts each rectangle; a
// widget is hit within ScreenLayout::TouchBox. Widgets are told reference positions.
class UiEvents {
public:
    explicit UiEvents(Scene& scene) : scene_(&scene) {}

    void Dispatch(const std::vector<InputEvent>& events, const Input& input);

    // Off while a recorded game plays back: its recorded actions alone operate the widgets,
    // and the person's pointer only turns the view.
    bool takesPresses = true;

private:
    static constexpr int kMouse = -1;

    void Down(int pointer, glm::vec2 at);
    void Drag(int pointer, glm::vec2 at);
    void Up(int pointer, glm::vec2 at);

    Scene* scene_;
    ScreenLayout layout_{glm::vec2(1280.0f, 720.0f)};
    std::map<int, ObjectRef> pressed_;
};

}  // namespace crossing::platform
