#pragma once

#include <map>
#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/object_ref.h"

namespace crossing::platform {

class Scene;

// Routes pointer and finger events to the widgets under them: the topmost shown widget
// that accepts input takes the press and keeps it until that pointer comes up. A shown
// blocking rectangle above every such widget takes the press and does nothing with it.
class UiEvents {
public:
    explicit UiEvents(Scene& scene) : scene_(&scene) {}

    void Dispatch(const std::vector<InputEvent>& events, const Input& input);

private:
    static constexpr int kMouse = -1;

    void Down(int pointer, glm::vec2 at);
    void Drag(int pointer, glm::vec2 at);
    void Up(int pointer, glm::vec2 at);

    Scene* scene_;
    std::map<int, ObjectRef> pressed_;
};

}  // namespace crossing::platform
