#pragma once

namespace crossing::platform {

// How finely the 3D view is drawn, in framebuffer pixels per CSS pixel: at most 2 (a
// phone's third pixel is not seen in a moving view, and costs half again), lowered a step
// at a time down to 1 while frames come slower than 30 a second, and raised again after a
// few seconds well above that. The interface is drawn at the full density regardless.
class ViewResolution {
public:
    static constexpr float kFinest = 2.0f;
    static constexpr float kCoarsest = 1.0f;
    static constexpr float kStep = 0.25f;
    static constexpr float kSlowFps = 30.0f;
    static constexpr float kFastFps = 50.0f;
    // Frames are judged a second at a time; this many fast seconds in a row raise it.
    static constexpr float kJudgedSeconds = 1.0f;
    static constexpr int kFastSecondsToRaise = 3;

    // One frame's wall-clock seconds, at the screen's density (framebuffer pixels per CSS pixel).
    void AddFrame(float seconds, float pixelRatio);
    // Pixels per CSS pixel the view draws now; never more than the screen has.
    float PerCss(float pixelRatio) const;
    // The share of the framebuffer's width and height the view draws, 1 at most.
    float FramebufferShare(float pixelRatio) const;

private:
    float perCss_ = kFinest;
    float seconds_ = 0.0f;
    int frames_ = 0;
    int fastSeconds_ = 0;
};

}  // namespace crossing::platform
