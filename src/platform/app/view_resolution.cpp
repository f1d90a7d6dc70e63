#include "platform/app/view_resolution.h"

#include <algorithm>

namespace crossing::platform {

void ViewResolution::AddFrame(float seconds, float pixelRatio) {
    // Above the screen's own density there is nothing to lower from.
    perCss_ = std::min(perCss_, std::max(pixelRatio, kCoarsest));
    seconds_ += std::max(seconds, 0.0f);
    ++frames_;
    // The tolerance keeps a second of 1/60 s frames from spilling into the next.
    if (seconds_ < kJudgedSeconds - 1e-4f) return;
    const float fps = static_cast<float>(frames_) / seconds_;
    seconds_ = 0.0f;
    frames_ = 0;
    if (fps < kSlowFps) {
        perCss_ = std::max(kCoarsest, perCss_ - kStep);
        fastSeconds_ = 0;
    } else if (fps > kFastFps && ++fastSeconds_ >= kFastSecondsToRaise) {
        perCss_ = std::min({kFinest, std::max(pixelRatio, kCoarsest), perCss_ + kStep});
        fastSeconds_ = 0;
    } else if (fps <= kFastFps) {
        fastSeconds_ = 0;
    }
}

float ViewResolution::PerCss(float pixelRatio) const { return std::min(perCss_, std::max(pixelRatio, kCoarsest)); }

float ViewResolution::FramebufferShare(float pixelRatio) const {
    if (pixelRatio <= 0.0f) return 1.0f;
    return std::min(1.0f, PerCss(pixelRatio) / pixelRatio);
}

}  // namespace crossing::platform
