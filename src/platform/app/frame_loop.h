#pragma once

namespace crossing::platform {

class Scene;

// Runs one frame of a scene in the engine's order: input and widget events; fixed 0.02 s
// steps fed from an accumulator; Update; routines; removals and scene loads.
class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : scene_(&scene) {}

    // unscaledSeconds is the wall time of the frame; at most 0.1 s of scaled time is run.
    void RunFrame(float unscaledSeconds);

private:
    Scene* scene_;
    double accumulator_ = 0.0;
};

}  // namespace crossing::platform
