/*
 * Draws small scenes through UiRenderer into a real 1280x720 window on a virtual X display and
 * checks the colours left in the framebuffer. A test makes a Drawn, adds objects to its scene,
 * calls Draw, then reads the result back with At or Pixels, so a read tells about the latest Draw
 * alone. Where no window could be opened the renderer stays null, and a test has to skip before
 * touching it. The later tests draw one scene several times, because whether a frame comes from
 * the renderer's texture depends on the frames before it.
 */
#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/app/window.h"
#include "platform/input/input.h"
#include "platform/render/gl.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/xvfb_display.h"
#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace crossing::platform {
namespace {

// The interface of a scene drawn over black into a 1280x720 window, read back pixel by pixel.
struct Drawn {
    Scene scene{1, false};
    std::unique_ptr<Window> window;
    // Declared after the window, so it is destroyed first, while the window is still open.
    std::unique_ptr<UiRenderer> ui;

    // Leaves window and ui null when there is no display, which the tests take as their cue to
    // skip. DISPLAY has to be set before the window opens, since an X client reads it when it
    // connects; the last argument replaces a value already there.
    Drawn() {
        const testing::XvfbDisplay& display = testing::XvfbDisplay::ForThisProcess();
        if (display.Name().empty()) return;
        setenv("DISPLAY", display.Name().c_str(), 1);
        WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        std::string problem;
        window = Window::Open(settings, problem);
        EXPECT_NE(window, nullptr) << problem;
        if (window) ui = std::make_unique<UiRenderer>();
    }
    // Adds an object with a rectangle and a plain image, and returns it so that a test can hide
    // it, fetch its components or use it as a parent.
    Object& Panel(const char* name, glm::vec2 centre, glm::vec2 size, glm::vec4 colour, Object* parent = nullptr) {
        Object& o = scene.CreateObject(name, parent);
        o.AddComponent<UiRect>(centre, size);
        o.AddComponent<Image>("panel", colour);
        return o;
    }
    // Clears the window's own framebuffer to the colour `under`, then lays the interface over it.
    // Without the clear, pixels of the frame before would still be there and could pass for new
    // ones.
    void Draw(const PointerView& pointer = {}, glm::vec3 under = glm::vec3(0.0f)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1280, 720);
        glClearColor(under.r, under.g, under.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->Draw(scene, window->FramebufferSize(), pointer);
    }
    std::vector<unsigned char> Pixels() const {
        // Four bytes a pixel make each row a multiple of four bytes, so OpenGL's default row
        // alignment adds no padding and the buffer fits exactly.
        std::vector<unsigned char> rgba(1280 * 720 * 4);
        glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    // The colour at a point of the layout (y up from the bottom, as OpenGL reads too).
    glm::vec3 At(int x, int y) const {
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return glm::vec3(rgba[0], rgba[1], rgba[2]) / 255.0f;
    }
};

void ExpectColour(glm::vec3 seen, glm::vec3 expected, const char* where) {
    // The distance runs over all three channels at once: 0.05 allows one channel to be off by
    // about 12 steps of 255 when the others match.
    EXPECT_LT(glm::distance(seen, expected), 0.05f) << where << ": " << seen.r << " " << seen.g << " " << seen.b;
}

TEST(UiRenderer, DrawsInCreationOrderSkippingHiddenObjectsAndDisabledImages) {
    Drawn d;
    // The tests that read pixels also need a framebuffer of exactly 1280x720, for only then is a
    // point of the layout the pixel of the same numbers.
    if (!d.ui || d.window->FramebufferSize() != glm::ivec2(1280, 720)) GTEST_SKIP() << testing::kNoXvfb;
    d.Panel("Back", {320, 360}, {200, 200}, {1, 0, 0, 1});
    d.Panel("Hidden", {320, 360}, {120, 120}, {0, 1, 0, 1}).SetActive(false);
    d.Panel("Top", {320, 300}, {60, 60}, {1, 1, 0, 1});
    d.Panel("Off", {960, 360}, {200, 200}, {0, 0, 1, 1}).GetComponent<Image>()->enabled = false;
    Object& parent = d.Panel("Shut", {960, 600}, {100, 100}, {0, 1, 1, 1});
    d.Panel("UnderShut", {960, 600}, {40, 40}, {1, 1, 1, 1}, &parent);
    parent.SetActive(false);
    d.Draw();
    // This point lies inside Hidden (y 300 to 420) but above Top (y 270 to 330), so red here shows
    // both that Back was drawn and that Hidden was not.
    ExpectColour(d.At(320, 400), {1, 0, 0}, "the back panel");
    ExpectColour(d.At(320, 300), {1, 1, 0}, "the later panel on top");
    ExpectColour(d.At(960, 360), {0, 0, 0}, "a disabled image");
    // UnderShut is active itself; it must vanish because its parent is not.
    ExpectColour(d.At(960, 600), {0, 0, 0}, "below a hidden panel");
}

// Only a solid card over every pixel lets the world beneath go undrawn.
TEST(UiRenderer, OnlyAShownSolidFullScreenCardCoversTheScreen) {
    // Only the renderer of this fixture is used. Each case builds a scene of its own, so no card
    // of an earlier case can cover the screen for a later one.
    Drawn d;
    if (!d.ui) GTEST_SKIP() << testing::kNoXvfb;
    struct Case {
        const char* what;
        glm::vec2 size;
        float alpha;
        bool shown;
        bool imageOn;
        bool covers;
    };
    // Each case after the first breaks a single condition. The smaller card is 700 high around y
    // 360, so it spans 10 to 710 and leaves ten rows bare at the top and at the bottom.
    const Case cases[] = {
        {"a solid full-screen card", {1280, 720}, 1.0f, true, true, true},
        {"a see-through one", {1280, 720}, 0.9f, true, true, false},
        {"a smaller one", {1280, 700}, 1.0f, true, true, false},
        {"a hidden one", {1280, 720}, 1.0f, false, true, false},
        {"one with its image off", {1280, 720}, 1.0f, true, false, false},
    };
    for (const Case& c : cases) {
        Scene scene{1, false};
        Object& card = scene.CreateObject("Card");
        card.AddComponent<UiRect>(glm::vec2(640, 360), c.size);
        card.AddComponent<Image>("panel", glm::vec4(0.1f, 0.1f, 0.1f, c.alpha)).enabled = c.imageOn;
        card.SetActive(c.shown);
        EXPECT_EQ(d.ui->CoversScreen(scene, {1280, 720}), c.covers) << c.what;
    }
}

TEST(UiRenderer, AnEnabledMaskClipsWhatIsBelowItAndADisabledOneDoesNot) {
    Drawn d;
    if (!d.ui || d.window->FramebufferSize() != glm::ivec2(1280, 720)) GTEST_SKIP() << testing::kNoXvfb;
    Object& frame = d.scene.CreateObject("Frame");
    frame.AddComponent<UiRect>(glm::vec2(640, 360), glm::vec2(100, 100));
    auto& mask = frame.AddComponent<Mask>();
    // The mask spans x 590 to 690 and the bar x 440 to 840, so x 760 is on the bar but outside the
    // mask. The frame has no image, so what shows can come from the bar alone.
    d.Panel("Wide", {640, 360}, {400, 40}, {1, 1, 1, 1}, &frame);
    d.Draw();
    ExpectColour(d.At(640, 360), {1, 1, 1}, "inside the mask");
    ExpectColour(d.At(760, 360), {0, 0, 0}, "outside the mask");
    mask.enabled = false;
    d.Draw();
    ExpectColour(d.At(760, 360), {1, 1, 1}, "with the mask off");
}

TEST(UiRenderer, TextShowsInItsColourAndADisabledTextDoesNot) {
    Drawn d;
    if (!d.ui || d.window->FramebufferSize() != glm::ivec2(1280, 720)) GTEST_SKIP() << testing::kNoXvfb;
    Object& label = d.scene.CreateObject("Label");
    label.AddComponent<UiRect>(glm::vec2(640, 360), glm::vec2(600, 200));
    auto& text = label.AddComponent<Text>("<color=red>████</color>", 120.0f);
    // Scans a coarse grid over the middle of the label for the reddest pixel, so the test need not
    // know where the letters fall. Red alone decides; the caller checks green to tell red from
    // white.
    auto brightest = [&] {
        glm::vec3 best(0.0f);
        for (int x = 400; x < 880; x += 6)
            for (int y = 300; y < 420; y += 6)
                if (const glm::vec3 c = d.At(x, y); c.r > best.r) best = c;
        return best;
    };
    d.Draw();
    const glm::vec3 red = brightest();
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.g, 0.1f);
    text.enabled = false;
    d.Draw();
    EXPECT_LT(brightest().r, 0.05f);
}

TEST(UiRenderer, AButtonHeldByAKeyShowsTheKeyOverItsTopRightCornerOnceAKeyWasUsed) {
    Drawn d;
    if (!d.ui || d.window->FramebufferSize() != glm::ivec2(1280, 720)) GTEST_SKIP() << testing::kNoXvfb;
    Object& keyed = d.scene.CreateObject("Keyed");
    keyed.AddComponent<UiRect>(glm::vec2(640, 360), glm::vec2(200, 100));
    auto& button = keyed.AddComponent<Button>();
    // Just above the button's top edge (y 410), at its right end (x 740).
    auto brightest = [&] {
        float best = 0.0f;
        for (int x = 700; x < 740; x += 3)
            for (int y = 412; y < 450; y += 3) best = std::max(best, d.At(x, y).g);
        return best;
    };
    d.Draw();
    EXPECT_LT(brightest(), 0.05f);
    button.key = "Z";
    d.Draw();
    EXPECT_LT(brightest(), 0.05f) << "no key used yet, as on a touch screen";
    auto& input = d.scene.Shared<Input>();
    // Space is not the button's own key: the label depends on some key having been used, not on Z
    // being pressed.
    input.QueueKeyPress("Space");
    input.BeginFrame();
    d.Draw();
    EXPECT_GT(brightest(), 0.8f);
}

// The largest difference of any channel between two frames read back.
int LargestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int largest = 0;
    // The loop runs over the size of the first frame, so the second must be at least as long; both
    // come from Pixels, which returns a fixed size.
    for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(int{a[i]} - int{b[i]}));
    return largest;
}

TEST(UiRenderer, AnInterfaceThatHoldsStillIsLaidOverFromItsTextureAsItWasDrawn) {
    Drawn d;
    if (!d.ui || d.window->FramebufferSize() != glm::ivec2(1280, 720)) GTEST_SKIP() << testing::kNoXvfb;
    d.Panel("Solid", {300, 500}, {240, 160}, {0.9f, 0.2f, 0.1f, 1.0f});
    d.Panel("Glass", {360, 460}, {240, 160}, {0.1f, 0.4f, 0.9f, 0.45f});
    Object& label = d.scene.CreateObject("Label");
    label.AddComponent<UiRect>(glm::vec2(900, 200), glm::vec2(500, 120));
    label.AddComponent<Text>("<color=yellow>Hold still</color>", 60.0f);
    // Over grey, so a wrong blend of the see-through panel and of the letters' edges shows.
    const glm::vec3 grey(0.5f, 0.5f, 0.5f);
    d.Draw({}, grey);
    EXPECT_FALSE(d.ui->DrewFromCache());
    const std::vector<unsigned char> drawn = d.Pixels();
    for (const char* frame : {"the frame that fills the texture", "a frame from the texture alone"}) {
        // The first frame is drawn directly, the second fills the texture and the third needs only
        // the texture. The last two must match the first within 2 steps of 255, which leaves room
        // for rounding but not for a wrong blend.
        d.Draw({}, grey);
        EXPECT_TRUE(d.ui->DrewFromCache()) << frame;
        EXPECT_LE(LargestDifference(d.Pixels(), drawn), 2) << frame;
    }
}

TEST(UiRenderer, AChangedInterfaceShowsAtOnceAndTheCursorMovesOverTheStillRest) {
    Drawn d;
    if (!d.ui || d.window->FramebufferSize() != glm::ivec2(1280, 720)) GTEST_SKIP() << testing::kNoXvfb;
    Image& image = *d.Panel("Panel", {640, 360}, {300, 200}, {1, 0, 0, 1}).GetComponent<Image>();
    PointerView pointer{{200.0f, 200.0f}, true};
    // Three equal frames bring the renderer to the point where it draws from its texture alone.
    for (int i = 0; i < 3; ++i) d.Draw(pointer);
    ASSERT_TRUE(d.ui->DrewFromCache());
    // The arrow's tip is where the pointer is; its body runs down and to the right.
    pointer.position = {1000.0f, 600.0f};
    d.Draw(pointer);
    EXPECT_TRUE(d.ui->DrewFromCache()) << "the cursor alone moved";
    // Three pixels right of the tip and ten below it, inside the arrow's body; the next check uses
    // the same offset from the old tip.
    ExpectColour(d.At(1003, 590), {1, 1, 1}, "the cursor where the pointer went");
    ExpectColour(d.At(203, 190), {0, 0, 0}, "where it was");
    image.color = {0, 1, 0, 1};
    d.Draw(pointer);
    EXPECT_FALSE(d.ui->DrewFromCache());
    ExpectColour(d.At(640, 360), {0, 1, 0}, "the panel's new colour");
}

TEST(UiRenderer, SmallChangesAreDrawnAgainIntoTheTextureAloneAndShowAsTheWholeFrameWould) {
    Drawn d;
    if (!d.ui || d.window->FramebufferSize() != glm::ivec2(1280, 720)) GTEST_SKIP() << testing::kNoXvfb;
    // See-through, so drawing it twice over where a marker was shows as a darker blue.
    d.Panel("Glass", {640, 360}, {1000, 560}, {0.1f, 0.4f, 0.9f, 0.45f});
    // Far apart: one box around both would be most of the glass.
    Object& low = d.Panel("Low", {250, 150}, {40, 40}, {1.0f, 0.8f, 0.0f, 1.0f});
    Object& high = d.Panel("High", {1000, 580}, {40, 40}, {0.0f, 0.9f, 0.3f, 1.0f});
    const glm::vec3 grey(0.5f, 0.5f, 0.5f);
    for (int i = 0; i < 3; ++i) d.Draw({}, grey);
    ASSERT_TRUE(d.ui->DrewFromCache());
    // Each marker's old and new places overlap and fit a box of 70x60. One box around both markers
    // would be 790x470, about two thirds of the glass.
    low.GetComponent<UiRect>()->centre = {280, 170};
    high.GetComponent<UiRect>()->centre = {970, 560};
    d.Draw({}, grey);
    EXPECT_TRUE(d.ui->DrewFromCache()) << "the markers' parts drawn again into the texture";
    const std::vector<unsigned char> partly = d.Pixels();
    // A renderer of its own draws the same frame whole.
    d.ui.reset();
    d.ui = std::make_unique<UiRenderer>();
    d.Draw({}, grey);
    ASSERT_FALSE(d.ui->DrewFromCache());
    // With ordinary alpha blending over grey, the glass has red 0.45 * 0.1 + 0.55 * 0.5 = 0.32.
    // Laid down twice it would have about 0.22, some 25 steps of 255 away, far beyond this limit.
    EXPECT_LE(LargestDifference(partly, d.Pixels()), 2);
}

}  // namespace
}  // namespace crossing::platform

#endif
