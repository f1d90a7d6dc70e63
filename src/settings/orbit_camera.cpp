#include "settings/orbit_camera.h"

#include "core/game_context.h"
#include "core/scene_names.h"
#include "platform/input/input.h"
#include "platform/runtime/camera.h"
#include "platform/runtime/object.h"

namespace crossing {

namespace {

const glm::vec3 kPitchAxis{1.0f, 0.0f, 0.0f};
const glm::vec3 kYawAxis{0.0f, 1.0f, 0.0f};
// Pitch bounds in degrees: the sweep rocks between these, a drag stops short of these.
constexpr float kSweepLowest = 10.0f;
constexpr float kDragLowest = 3.0f;
constexpr float kHighest = 90.0f;
constexpr float kNarrowestView = 20.0f;
constexpr float kWidestView = 90.0f;
// Pixels of pinch for one degree of view, and degrees of view for one wheel step.
constexpr float kPinchPixelsPerDegree = 20.0f;
constexpr float kWheelDegrees = 20.0f;

}  // namespace

void OrbitCamera::Start() {
    mainCamera = HandleOf(FindComponent<platform::Camera>(names::kMainCamera));
    upDown = 1;
    if (style_.ownValues) {
        rotateSpeed = style_.ownValues->rotateSpeed;
        upDownSpeed = style_.ownValues->upDownSpeed;
        clockwise = style_.ownValues->clockwise;
        isPinched = false;
    }
}

void OrbitCamera::Update(float dt) {
    const auto& game = Game(*this);
    switch (game.state) {
        case GameState::TITLE: Sweep(dt); break;
        case GameState::PLAYING:
        case GameState::GAMEOVER:
            Pinch();
            if (game.autoCameraOn)
                Sweep(dt);
            else
                Drag();
            if (style_.usesWheel) Wheel();
            break;
        case GameState::TIMEOUT:
        case GameState::CLEAR: break;
    }
}

// Rocks between 10 and 90 degrees of pitch while turning; the step that crosses a bound
// is still taken, the next one heads back.
void OrbitCamera::Sweep(float dt) {
    moveY = dt * upDownSpeed * static_cast<float>(upDown);
    const float p = Pitch();
    if (p + moveY > kHighest)
        upDown = -1;
    else if (p + moveY < kSweepLowest)
        upDown = 1;
    auto& transform = GetObject().transform;
    transform.RotateLocal(kPitchAxis, moveY);
    transform.RotateWorld(kYawAxis, dt * rotateSpeed * static_cast<float>(clockwise));
}

// The frame a finger lands only takes the starting distance.
void OrbitCamera::Pinch() {
    const auto& input = GetScene().Shared<platform::Input>();
    if (input.TouchCount() != 2) return;
    const platform::Touch& first = input.GetTouch(0);
    const platform::Touch& second = input.GetTouch(1);
    isPinched = true;
    currentPosition = glm::distance(first.position, second.position);
    if (first.phase != platform::Touch::Phase::Began && second.phase != platform::Touch::Phase::Began) {
        moved = previousPosition - currentPosition;
    } else {
        moved = 0.0f;
        currentPosition = 0.0f;
        previousPosition = 0.0f;
    }
    if (moved != 0.0f) Zoom(moved / kPinchPixelsPerDegree);
    previousPosition = glm::distance(first.position, second.position);
}

// The bounds are tested before the step, so one step may overshoot and the next one
// lands back on the bound instead of moving.
// A missing camera was reported when Start looked it up.
void OrbitCamera::Zoom(float delta) {
    auto* camera = platform::ComponentOf<platform::Camera>(mainCamera);
    if (camera == nullptr) return;
    const float f = camera->fieldOfView;
    if (f < kNarrowestView)
        camera->fieldOfView = kNarrowestView;
    else if (f > kWidestView)
        camera->fieldOfView = kWidestView;
    else
        camera->fieldOfView = f + delta;
}

void OrbitCamera::Drag() {
    const auto& input = GetScene().Shared<platform::Input>();
    moveX = moveY = 0.0f;
    const bool fingersEndPinch = style_.pinchEnd == PinchEnd::FingersLifted;
    if (fingersEndPinch) {
        if (input.TouchCount() == 0)
            isPinched = false;
        else if (isPinched)
            return;
    }
    const bool pointerFree = fingersEndPinch || !isPinched;
    const glm::vec2 pointer = input.MousePosition();
    const float dragFloor = static_cast<float>(input.screenHeight / 4);
    if (input.GetMouseButtonDown() && pointerFree) {
        startPos = pointer;
    } else if (input.GetMouseButton() && pointer.y > dragFloor && pointerFree) {
        moveX = (pointer.x - startPos.x) / style_.dragDivisor;
        moveY = (pointer.y - startPos.y) / style_.dragDivisor;
        startPos = pointer;
    } else if (input.GetMouseButtonUp()) {
        startPos = glm::vec2(0.0f);
        if (!fingersEndPinch) isPinched = false;
    }
    // A pitch step that would reach 3 or 90 degrees is dropped whole; the yaw still turns.
    const float p = Pitch();
    if (p - moveY >= kHighest) moveY = 0.0f;
    if (p - moveY <= kDragLowest) moveY = 0.0f;
    auto& transform = GetObject().transform;
    transform.RotateLocal(kPitchAxis, -moveY);
    transform.RotateWorld(kYawAxis, moveX);
}

void OrbitCamera::Wheel() {
    wheel = GetScene().Shared<platform::Input>().GetAxis(platform::Input::kScrollAxis);
    if (wheel != 0.0f) Zoom(wheel * -kWheelDegrees);
}

float OrbitCamera::Pitch() const { return GetObject().transform.EulerAngles().x; }

}  // namespace crossing
