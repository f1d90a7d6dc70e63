/*
 * Feeds hand-made SDL events to a real window and checks what Window::PollEvents makes of them:
 * buttons held by keys, the pointer and wheel in Input, and whether the arrow is shown. Events
 * wait in SDL's queue until the next PollEvents, so a test pushes first, polls, and only then
 * looks. The last test covers screenshots, which are requested first and saved in a later call.
 */
#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <SDL.h>

#include "platform/app/window.h"
#include "platform/input/input.h"
#include "platform/render/xvfb_display.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "support/temp_folder.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

// A window on the test process's display, and a scene for its events.
struct Opened {
    testing::TestScene t;
    std::unique_ptr<Window> window;

    Opened() {
        const testing::XvfbDisplay& display = testing::XvfbDisplay::ForThisProcess();
        if (display.Name().empty()) return;
        setenv("DISPLAY", display.Name().c_str(), 1);
        WindowSettings settings;
        settings.width = 640;
        settings.height = 360;
        std::string problem;
        window = Window::Open(settings, problem);
        EXPECT_NE(window, nullptr) << problem;
        // Takes the events that opening the window left in the queue, so that they do not mix with
        // those a test pushes.
        if (window) window->PollEvents(t.scene);
    }
    // SDL copies the event into its queue, so a caller may change the same variable and push it
    // again.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Only the key symbol is filled in; the scancode and the window id stay zero.
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        Push(e);
    }
    // The buttons all share one place on screen, which does no harm because these tests reach them
    // by key and not by pointer.
    Button& KeyedButton(const char* name, const char* key) {
        Object& o = t.scene.CreateObject(name);
        o.AddComponent<UiRect>(glm::vec2(100.0f), glm::vec2(50.0f));
        auto& button = o.AddComponent<Button>();
        button.key = key;
        return button;
    }
};

TEST(WindowInput, AButtonWithAKeyIsHeldWhileTheKeyIsDown) {
    Opened w;
    if (!w.window) GTEST_SKIP() << testing::kNoXvfb;
    Button& plain = w.KeyedButton("Plain", "");
    // A hidden button gives way to the next shown one with its key.
    w.KeyedButton("Hidden", "Z").GetObject().SetActive(false);
    Button& left = w.KeyedButton("Left", "Z");
    Button& right = w.KeyedButton("Right", "X");
    int pressed = 0, released = 0;
    left.onPress.push_back([&] { ++pressed; });
    left.onRelease.push_back([&] { ++released; });

    w.Key(SDL_KEYDOWN, SDLK_z);
    w.window->PollEvents(w.t.scene);
    EXPECT_TRUE(left.Held());
    EXPECT_FALSE(right.Held());
    // Z goes up and X goes down within one poll, so both events must be handled in that single
    // call.
    w.Key(SDL_KEYUP, SDLK_z);
    w.Key(SDL_KEYDOWN, SDLK_x);
    w.window->PollEvents(w.t.scene);
    EXPECT_FALSE(left.Held());
    EXPECT_TRUE(right.Held());
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);

    // A key without a name holds no button without a key.
    w.Key(SDL_KEYDOWN, SDLK_UNKNOWN);
    w.window->PollEvents(w.t.scene);
    EXPECT_FALSE(plain.Held());

    // A button that refuses input is not pressed by its key.
    right.Release();
    right.interactable = false;
    w.Key(SDL_KEYUP, SDLK_x);
    w.Key(SDL_KEYDOWN, SDLK_x);
    w.window->PollEvents(w.t.scene);
    EXPECT_FALSE(right.Held());
}

TEST(WindowInput, TheMouseIsThePointerInFramebufferPixelsWithYUpAndTouchMiceAreIgnored) {
    Opened w;
    if (!w.window) GTEST_SKIP() << testing::kNoXvfb;
    auto& input = w.t.scene.Shared<Input>();
    const glm::ivec2 size = w.window->FramebufferSize();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 40;
    w.Push(down);
    // The same press marked as coming from a touch, but at x 600 and later in the queue. Were it
    // not ignored, the pointer would end there instead of at 100.
    SDL_Event fake = down;
    fake.button.which = SDL_TOUCH_MOUSEID;
    fake.button.x = 600;
    w.Push(fake);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    w.Push(wheel);
    w.window->PollEvents(w.t.scene);
    w.t.Frames(1);

    EXPECT_EQ(input.screenWidth, size.x);
    EXPECT_EQ(input.screenHeight, size.y);
    EXPECT_TRUE(input.GetMouseButtonDown());
    // Events come in window units, while Input uses framebuffer pixels. SDL counts y down from the
    // top, so 40 in a window 360 high becomes 320 from the bottom, times the scale.
    const float scale = static_cast<float>(size.x) / 640.0f;
    EXPECT_FLOAT_EQ(input.MousePosition().x, 100.0f * scale);
    EXPECT_FLOAT_EQ(input.MousePosition().y, (360.0f - 40.0f) * scale);
    EXPECT_FLOAT_EQ(input.GetAxis(Input::kScrollAxis), 2.0f * Window::kWheelPerNotch);
}

// A touch screen has no mouse: the arrow shows only once a real mouse moves, and a finger
// puts it away again.
TEST(WindowInput, TheArrowShowsOnlyWhenAMouseMoves) {
    Opened w;
    if (!w.window) GTEST_SKIP() << testing::kNoXvfb;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    w.Push(finger);
    SDL_Event touchMouse{};
    touchMouse.type = SDL_MOUSEMOTION;
    touchMouse.motion.which = SDL_TOUCH_MOUSEID;
    touchMouse.motion.x = 320;
    touchMouse.motion.y = 180;
    w.Push(touchMouse);
    w.window->PollEvents(w.t.scene);
    EXPECT_FALSE(w.window->Pointer().visible);

    // The same motion from a real mouse: only the device id and x differ from the event that was
    // ignored.
    SDL_Event mouse = touchMouse;
    mouse.motion.which = 0;
    mouse.motion.x = 200;
    w.Push(mouse);
    w.window->PollEvents(w.t.scene);
    EXPECT_TRUE(w.window->Pointer().visible);

    // Lifting the finger is enough to hide the arrow; no new touch is needed.
    finger.type = SDL_FINGERUP;
    w.Push(finger);
    w.window->PollEvents(w.t.scene);
    EXPECT_FALSE(w.window->Pointer().visible);
}

TEST(WindowInput, AScreenshotIsTheFrameJustDrawn) {
    Opened w;
    if (!w.window) GTEST_SKIP() << testing::kNoXvfb;
    const std::string path = testing::TempFolder("shot") + "/frame.png";
    w.window->RequestScreenshot(path);
    EXPECT_TRUE(w.window->ScreenshotPending());
    // Returns one result for each request, with an empty problem for success, and leaves nothing
    // pending.
    const auto said = w.window->SaveScreenshots();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].path, path);
    EXPECT_EQ(said[0].problem, "");
    EXPECT_FALSE(w.window->ScreenshotPending());
    EXPECT_TRUE(std::filesystem::exists(path));

    // The folder does not exist, so the failure must come back as a result whose message names the
    // path.
    w.window->RequestScreenshot("/nonexistent/folder/frame.png");
    const auto failed = w.window->SaveScreenshots();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].problem.find("cannot write the screenshot /nonexistent/folder/frame.png"), std::string::npos)
        << failed[0].problem;
}

}  // namespace
}  // namespace crossing::platform

#endif
