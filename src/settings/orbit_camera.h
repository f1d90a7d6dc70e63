#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/runtime/behaviour.h"

namespace crossing {

// How a pinch stops blocking the drag.
enum class PinchEnd {
    // Pointer presses and holds are ignored while pinched; releasing the pointer ends it.
    PointerRelease,
    // The whole drag is skipped while pinched; lifting every finger ends it.
    FingersLifted,
};

// Orbit speeds and direction that a controller gives itself at creation.
struct OrbitValues {
    float rotateSpeed = 5.0f;
    float upDownSpeed = 5.0f;
    int clockwise = 2;
};

// What sets one orbit controller apart from its twin.
struct OrbitStyle {
    // Pixels of drag that make one degree of turn.
    float dragDivisor = 3.0f;
    PinchEnd pinchEnd = PinchEnd::PointerRelease;
    bool usesWheel = true;
    // Unset when the settings panel provides the orbit values.
    std::optional<OrbitValues> ownValues;
};

// Turns the camera pivot: sweeps by itself on the title; in play and after game over it
// zooms on a pinch and either follows drags or keeps sweeping when the automatic orbit
// is on; stands still at the end of a level.
class OrbitCamera : public platform::Behaviour {
public:
    // Values of clockwise: the turn's sign, and twice the rate of one unit of rotateSpeed.
    static constexpr int kClockwise = 2;
    static constexpr int kAnticlockwise = -2;

    platform::ObjectRef mainCamera;
    float rotateSpeed = 5.0f;
    float upDownSpeed = 5.0f;
    int upDown = 1;
    int clockwise = 2;
    glm::vec2 startPos{0.0f};
    float moveX = 0.0f;
    float moveY = 0.0f;
    float wheel = 0.0f;
    float currentPosition = 0.0f;
    float previousPosition = 0.0f;
    float moved = 0.0f;
    bool isPinched = false;

    void Start() override;
    void Update(float dt) override;

protected:
    explicit OrbitCamera(const OrbitStyle& style) : style_(style) {}

private:
    void Sweep(float dt);
    void Pinch();
    void Zoom(float delta);
    void Drag();
    void Wheel();
    float Pitch() const;

    OrbitStyle style_;
};

}  // namespace crossing
