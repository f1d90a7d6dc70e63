/*
 * Advances a scene by one frame on two clocks: real time counts in full, while scaled time is
 * capped and feeds both the fixed steps and the per-frame update. Scaled time short of a whole
 * step stays in the accumulator, so the number of steps varies from frame to frame. An input
 * recorder, when the scene has one, brackets the whole frame.
 */
#include "platform/app/frame_loop.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/replay/input_recorder.h"
#include "platform/runtime/scene.h"
#include "platform/ui/ui_events.h"

namespace crossing::platform {

void FrameLoop::RunFrame(float unscaledSeconds) {
    Scene& scene = *scene_;
    Time& time = scene.time;
    InputRecorder* recorder = scene.Has<InputRecorder>() ? &scene.Shared<InputRecorder>() : nullptr;
    if (recorder != nullptr) recorder->BeforeFrame(unscaledSeconds);

    auto& input = scene.Shared<Input>();
    scene.Shared<UiEvents>().Dispatch(input.BeginFrame(), input);

    // The cap applies after scaling: at timeScale 1 a 0.5 s stall adds only 0.1 s to the
    // accumulator, about five steps.
    const float scaled = std::min(unscaledSeconds * time.timeScale, Time::kMaxFrameTime);
    time.deltaTime = scaled;
    time.time += scaled;
    time.unscaledTime += unscaledSeconds;
    accumulator_ += scaled;
    // The tolerance keeps 0.02 s frames from losing a step to rounding.
    while (accumulator_ >= Time::kFixedDeltaTime - 1e-7) {
        accumulator_ -= Time::kFixedDeltaTime;
        scene.RunPendingStarts();
        scene.FixedUpdateAll(Time::kFixedDeltaTime);
        if (scene.Has<PhysicsWorld>()) {
            auto& physics = scene.Shared<PhysicsWorld>();
            physics.Step(Time::kFixedDeltaTime);
            physics.DispatchReports();
        }
        scene.ProcessRemovals();
    }
    // The tolerance can leave the accumulator a hair below zero, hence the clamp; 0.01 s left over
    // gives 0.5.
    time.stepFraction = std::clamp(static_cast<float>(accumulator_ / Time::kFixedDeltaTime), 0.0f, 1.0f);

    scene.RunPendingStarts();
    scene.UpdateAll(scaled);
    // Paused: the scaled clock stands still, and so does every routine, even one that
    // waits only for the next frame.
    if (time.timeScale > 0.0f) scene.ResumeRoutines();
    scene.ProcessRemovals();
    scene.ProcessSceneLoad();
    ++time.frameCount;
    if (recorder != nullptr) recorder->AfterFrame();
}

}  // namespace crossing::platform
