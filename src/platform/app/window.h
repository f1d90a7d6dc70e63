#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ui_renderer.h"
#include "platform/replay/step_grid.h"
#include "platform/runtime/object_ref.h"

struct SDL_Window;

namespace crossing::platform {

class Cursor;
class Scene;

// How the window opens.
struct WindowSettings {
    std::string title;
    bool fullscreen = false;
    // Screen units; 0 picks 1280x720, or less to fit the display, keeping 16:9.
    int width = 0;
    int height = 0;
    // The loop's own cap: vsync is not there everywhere (not under Xvfb). 0: no cap.
    int framesPerSecond = 60;
    // Screen pixels for one CSS pixel, in place of the display's own (for testing).
    std::optional<float> pixelRatio;
};

// A screenshot asked for: where, and what went wrong ("" when it was written).
struct Screenshot {
    std::string path;
    std::string problem;
};

// What the person did in the window since the last poll, beyond input for the scene.
struct WindowEvents {
    bool closed = false;
    bool focusLost = false;
    bool screenshotKey = false;
};

// The game window: SDL2 with an OpenGL 3.3 core context, sharp on high-DPI screens. It
// turns the person's mouse, wheel, fingers and keys into the scene's input (positions in
// framebuffer pixels, y up from the bottom), holds a shown button while its key is down,
// confines the pointer as the scene's cursor asks, caps the frame rate and saves
// screenshots.
class Window {
public:
    static constexpr float kWheelPerNotch = 0.1f;

    // Opens the window and makes its context current. No display or no OpenGL 3.3:
    // nullptr, and *error holds one line saying so.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every waiting event: input is queued for the scene's next frame, buttons with
    // a key are pressed and released by it.
    WindowEvents PollEvents(Scene& scene);
    glm::ivec2 FramebufferSize() const;
    // Framebuffer pixels for one CSS pixel: the browser's devicePixelRatio on the web,
    // the drawable over the window's size on the desktop, unless the settings force one.
    float PixelRatio() const;
    PointerView Pointer() const { return pointer_; }
    // The screen's edges kept clear of controls, in framebuffer pixels: left, bottom, right, top.
    glm::vec4 SafeInsets() const;
    // Keeps the pointer inside the window while the cursor asks for it.
    void FollowCursor(const Cursor& cursor);

    // The next drawn frame is written to this PNG file.
    void RequestScreenshot(const std::string& path);
    bool ScreenshotPending() const { return !screenshots_.empty(); }
    // After drawing, before Present: writes the frames asked for, and answers how each went.
    std::vector<Screenshot> SaveScreenshots();
    void Present();
    // Waits so that frames come no faster than the cap; answers the seconds since the
    // previous frame began, in whole cells of StepGrid.
    float PaceFrame();
    // Minimised or hidden: nothing drawn can be seen.
    bool Hidden() const;
    // Sleeps until the display has an event for the window (being shown is one), a tenth of a
    // second at most, so the game goes on at a few frames a second and a stop is seen.
    void RestWhileHidden();

private:
    Window(SDL_Window* window, void* context, const WindowSettings& settings);
    glm::vec2 ToFramebuffer(float x, float y) const;
    int FingerNumber(std::int64_t finger, bool landing);

    SDL_Window* window_;
    void* context_;
    double frameSeconds_;
    std::optional<float> forcedPixelRatio_;
    // When the last frame was due, in the performance counter's ticks.
    double lastFrame_ = 0.0;
    StepGrid steps_;
    PointerView pointer_;
    bool grabbed_ = false;
    std::vector<std::string> screenshots_;
    std::map<std::int64_t, int> fingers_;
    // Key name, the button it holds.
    std::map<std::string, ObjectRef> heldButtons_;
};

}  // namespace crossing::platform
