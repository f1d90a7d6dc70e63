#pragma once

#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace crossing::platform {

// One finger on the screen. Positions are pixels, origin at the bottom left, y up.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int fingerId = 0;
    glm::vec2 position{0.0f};
    Phase phase = Phase::Began;
};

// An input event as the window or the script console reports it; applied at the start
// of the next frame.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, Wheel, KeyDown, KeyUp };
    Kind kind = Kind::PointerMove;
    glm::vec2 position{0.0f};
    int fingerId = 0;
    float wheel = 0.0f;
    std::string key;
    // A key press from the console: released at the start of the following frame.
    bool releaseNextFrame = false;
};

// What the behaviours read of the player's hands this frame: the primary pointer (the
// left mouse button, or the first finger on a touch screen), the touches, keys, the
// axis "Mouse ScrollWheel" and the button "Jump" (Space, or a finger landing).
class Input {
public:
    static constexpr const char* kScrollAxis = "Mouse ScrollWheel";
    static constexpr const char* kJumpButton = "Jump";

    void Queue(InputEvent event) { queued_.push_back(std::move(event)); }
    // A key pressed in the next frame and released in the one after.
    void QueueKeyPress(const std::string& key);
    // Starts a frame: clears the per-frame flags and applies the queued events in order;
    // answers them, for the widgets.
    std::vector<InputEvent> BeginFrame();

    bool GetMouseButtonDown() const { return pointerDown_; }
    bool GetMouseButton() const { return pointerHeld_; }
    bool GetMouseButtonUp() const { return pointerUp_; }
    glm::vec2 MousePosition() const { return pointer_; }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    const std::vector<Touch>& Touches() const { return touches_; }

    float GetAxis(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetKeyDown(const std::string& key) const { return keysDown_.count(key) != 0; }
    bool GetKey(const std::string& key) const { return keysHeld_.count(key) != 0; }
    // Some key has been pressed since the start: the player has a keyboard.
    bool KeyUsed() const { return keyUsed_; }

    int screenWidth = 1280;
    int screenHeight = 720;

private:
    void Apply(const InputEvent& e);
    void PrimaryDown(glm::vec2 at);

    std::vector<InputEvent> queued_;
    std::vector<std::string> releaseNextFrame_;
    glm::vec2 pointer_{0.0f};
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    // The finger acting as the primary pointer, or -1.
    int primaryFinger_ = -1;
    std::vector<Touch> touches_;
    // A finger landed this frame, even one already lifted again: a quick tap still counts.
    bool fingerLanded_ = false;
    float wheel_ = 0.0f;
    std::set<std::string> keysDown_;
    std::set<std::string> keysHeld_;
    bool keyUsed_ = false;
};

}  // namespace crossing::platform
