/*
 * Runs EdgeSmoothing on a hard black and white edge in a real window on a virtual display and
 * judges the pixels that come out. Smoothed does all the OpenGL work in its constructor, where the
 * window must open first because it brings the context the other calls need. The test then works
 * on the copied pixels alone, and skips if there is no window.
 */
#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/app/window.h"
#include "platform/render/edge_smoothing.h"
#include "platform/render/gl.h"
#include "platform/render/xvfb_display.h"

namespace crossing::platform {
namespace {

constexpr int kSize = 64;

// A frame black below a steep line and white above it, smoothed into the window's corner.
struct Smoothed {
    // Stays null both without a display and when opening fails; the second case has also recorded
    // a failure by then.
    std::unique_ptr<Window> window;
    std::vector<unsigned char> pixels = std::vector<unsigned char>(kSize * kSize * 4);

    Smoothed() {
        const testing::XvfbDisplay& display = testing::XvfbDisplay::ForThisProcess();
        if (display.Name().empty()) return;
        // Must be set before the window opens, which is when the display is looked up.
        setenv("DISPLAY", display.Name().c_str(), 1);
        std::string problem;
        window = Window::Open(WindowSettings{}, problem);
        EXPECT_NE(window, nullptr) << problem;
        if (!window) return;
        std::vector<unsigned char> frame(kSize * kSize * 4, 255);
        // Black where y < 2x - 32: at x = 20 that is rows 0 to 7. Only three channels are cleared,
        // so alpha stays 255.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (y < 2 * x - kSize / 2)
                    for (int c = 0; c < 3; ++c) frame[static_cast<std::size_t>((y * kSize + x) * 4 + c)] = 0;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        // The default minifying filter expects mipmaps, and this texture has none, so without this
        // line it would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        EdgeSmoothing smoothing;
        EXPECT_EQ(smoothing.Error(), "");
        // Both the drawing and glReadPixels use the bound framebuffer, so this must be the
        // window's own.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kSize, kSize);
        smoothing.Draw(texture, {kSize, kSize});
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glDeleteTextures(1, &texture);
    }
    // Reads red alone, which is enough for a picture of greys.
    int At(int x, int y) const { return pixels[static_cast<std::size_t>((y * kSize + x) * 4)]; }
};

TEST(EdgeSmoothing, SoftensTheStairsOfAnEdgeAndLeavesFlatAreasAsTheyWere) {
    Smoothed s;
    if (!s.window) GTEST_SKIP() << testing::kNoXvfb;
    int softened = 0;
    // Column 2 is white in every row, as 2 * 2 - 32 is negative, and column 61 is black in every
    // row, as 2 * 61 - 32 = 90 lies above the frame. The 48 rows looked at must hold more than 24
    // in-between pixels.
    for (int y = 8; y < kSize - 8; ++y) {
        EXPECT_EQ(s.At(2, y), 255) << "white, far above the line, row " << y;
        EXPECT_EQ(s.At(kSize - 3, y / 4), 0) << "black, far below it, row " << y / 4;
        for (int x = 0; x < kSize; ++x) softened += s.At(x, y) > 20 && s.At(x, y) < 235 ? 1 : 0;
    }
    // Each row of the line has a stair; most are eased by a grey step.
    EXPECT_GT(softened, (kSize - 16) / 2);
}

}  // namespace
}  // namespace crossing::platform

#endif
