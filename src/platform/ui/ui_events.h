#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/object_ref.h"
#include "platform/ui/screen_layout.h"

namespace crossing::platform {

class Object;
class Scene;

// Routes pointer and finger events to the widgets under them: of the shown widgets that
// accept input and whose touch box holds the point, the one drawn nearest the point takes
// the press (the topmost when they tie) and keeps it until that pointer comes up; a shown
// blocking rectangle above them takes the press and does nothing with it. A press so taken
// is the control's: the scene's input never sees it. A release clicks only over the widget
// that took the press, with nothing shown on top of it since. A widget shown less than
// kSettleSeconds ago, or first noted in the frame before, takes presses and ignores them, so
// a second tap meant for the screen before does nothing on the one that replaced it. That
// time counts a frame for at most kLongestCountedFrame: taps made while slow frames were
// being drawn are handled late, and the screen they meant was the one before. Positions are
// screen pixels, placed as the screen's layout puts each rectangle; widgets are told
// reference positions.
class UiEvents {
public:
    static constexpr float kSettleSeconds = 0.3f;
    static constexpr double kLongestCountedFrame = 0.1;

    explicit UiEvents(Scene& scene) : scene_(&scene) {}

    // Starts the input's frame through the widgets.
    void Dispatch(Input& input);

    // Off while a recorded game plays back: its recorded actions alone operate the widgets,
    // and the person's pointer only turns the view.
    bool takesPresses = true;

private:
    static constexpr int kMouse = -1;
    struct Shown {
        const Object* object;
        ObjectRef ref;
        // When it was shown, on the clock of time on screen, and the frame that noted it.
        double since;
        long frame;
    };

    // Answers whether a control owns the event's pointer.
    bool Route(const InputEvent& e);
    // The widget or blocking card a press at this point lands on, or nullptr.
    Object* Hit(glm::vec2 at) const;
    void NoteShownWidgets();
    // The object's entry among the shown widgets, or their end.
    std::vector<Shown>::const_iterator ShownEntry(const Object& object) const;
    bool Settled(const Object& object) const;
    bool Down(int pointer, glm::vec2 at);
    void Drag(int pointer, glm::vec2 at);
    void Up(int pointer, glm::vec2 at);

    Scene* scene_;
    // Unscaled time, each frame counted for at most kLongestCountedFrame.
    double onScreen_ = 0.0;
    double lastNoted_ = -1.0;
    ScreenLayout layout_{glm::vec2(1280.0f, 720.0f)};
    std::map<int, ObjectRef> pressed_;
    // Pointers pressed on a control, whether or not a widget took the press.
    std::set<int> owned_;
    // The widgets shown now, by address; the frame's list is built in the other one, so
    // neither allocates once they have grown to the screen's widgets.
    std::vector<Shown> shown_;
    std::vector<Shown> shownNext_;
};

}  // namespace crossing::platform
