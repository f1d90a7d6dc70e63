/*
 * Turns queued window and console events into the state that behaviours read during a frame.
 * BeginFrame clears the last frame's flags, takes the queue, and sends each event through
 * ForTheScene and, unless a control has claimed its finger, on to Apply. The mouse and the primary
 * finger feed the same pointer fields, so callers need not tell them apart.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace crossing::platform {

void Input::QueueKeyPress(const std::string& key) {
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.key = key;
    down.releaseNextFrame = true;
    Queue(down);
}

std::vector<InputEvent> Input::BeginFrame(const ControlPress& control) {
    pointerDown_ = pointerUp_ = fingerLanded_ = false;
    wheel_ = 0.0f;
    keysDown_.clear();
    // Lifted fingers stay listed as Ended until the next frame starts, so that behaviours can see
    // the lift, and go only now.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
        touches_.end());
    for (auto& t : touches_) t.phase = Touch::Phase::Stationary;
    // Released before the new events are applied, so a fresh press of the same key in this queue
    // holds it again.
    for (const auto& key : releaseNextFrame_) keysHeld_.erase(key);
    releaseNextFrame_.clear();

    std::vector<InputEvent> events;
    events.swap(queued_);
    for (const auto& e : events)
        if (ForTheScene(e, control)) Apply(e);
    return events;
}

// Every event goes through the widgets; a finger they take, and all it does until it
// lifts, never reaches the scene. The mouse reaches both: its cursor shows it pressed.
bool Input::ForTheScene(const InputEvent& e, const ControlPress& control) {
    using Kind = InputEvent::Kind;
    const bool onControl = control && control(e);
    switch (e.kind) {
        case Kind::TouchDown:
            if (!onControl) return true;
            fingersOnControls_.insert(e.fingerId);
            return false;
        case Kind::TouchMove: return fingersOnControls_.count(e.fingerId) == 0;
        // Erasing answers 1 for a claimed finger, which withholds the lift and frees the id for
        // its next landing.
        case Kind::TouchUp: return fingersOnControls_.erase(e.fingerId) == 0;
        default: return true;
    }
}

void Input::PrimaryDown(glm::vec2 at) {
    pointer_ = at;
    pointerDown_ = true;
    pointerHeld_ = true;
}

void Input::Apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::PointerDown: PrimaryDown(e.position); break;
        case Kind::PointerMove: pointer_ = e.position; break;
        case Kind::PointerUp:
            pointer_ = e.position;
            if (pointerHeld_) pointerUp_ = true;
            pointerHeld_ = false;
            break;
        case Kind::TouchDown: {
            touches_.push_back({e.fingerId, e.position, Touch::Phase::Began});
            fingerLanded_ = true;
            // Fingers already down do not inherit the pointer when the primary one lifts; only a
            // new landing can take it.
            if (primaryFinger_ < 0 && !pointerHeld_) {
                primaryFinger_ = e.fingerId;
                PrimaryDown(e.position);
            }
            break;
        }
        case Kind::TouchMove:
            for (auto& t : touches_) {
                // An id that lifts and lands again within a frame has two entries; only the live
                // one moves.
                if (t.fingerId != e.fingerId || t.phase == Touch::Phase::Ended) continue;
                t.position = e.position;
                // A landing keeps Began through moves in the same frame, or behaviours would miss
                // it.
                if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
            }
            if (e.fingerId == primaryFinger_) pointer_ = e.position;
            break;
        case Kind::TouchUp:
            for (auto& t : touches_)
                if (t.fingerId == e.fingerId) t.phase = Touch::Phase::Ended;
            if (e.fingerId == primaryFinger_) {
                primaryFinger_ = -1;
                pointerHeld_ = false;
                pointerUp_ = true;
            }
            break;
        case Kind::Wheel: wheel_ += e.wheel; break;
        case Kind::KeyDown:
            keysDown_.insert(e.key);
            keysHeld_.insert(e.key);
            keyUsed_ = true;
            if (e.releaseNextFrame) releaseNextFrame_.push_back(e.key);
            break;
        // keysDown_ is left alone, so a press and release within one frame still reads as down.
        case Kind::KeyUp: keysHeld_.erase(e.key); break;
    }
}

float Input::GetAxis(const std::string& name) const { return name == kScrollAxis ? wheel_ : 0.0f; }

bool Input::GetButtonDown(const std::string& name) const {
    return name == kJumpButton && (GetKeyDown("Space") || fingerLanded_);
}

}  // namespace crossing::platform
