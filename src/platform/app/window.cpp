#include "platform/app/window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#define SDL_MAIN_HANDLED
#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/app/pixel_density.h"
#include "platform/app/window_view.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/render/gl.h"
#include "platform/render/screenshot.h"
#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"

namespace crossing::platform {

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr double kFirstStepSeconds = 1.0 / 60.0;

const char* Value(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

constexpr const char* kElsewhere = "; run it on a desktop, under Xvfb, or with --headless";

// SDL picks its own video driver where there is one kind of display, or when asked by name.
bool SdlChooses() {
#if defined(__linux__)
    return Value("SDL_VIDEODRIVER") != nullptr;
#else
    return true;
#endif
}

// Starts SDL's video on a display a person can see. Asked for nothing by name, SDL tries
// each driver in turn and ends on an invisible offscreen one when the display named does
// not answer, so the game would run unseen: here only the drivers of the displays named
// are tried. Answers "" or one line saying why there is no display.
std::string StartVideo() {
    if (SdlChooses()) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return "";
        return std::string("cannot reach the display to open the game window: ") + SDL_GetError();
    }
    struct Display {
        const char* driver;
        const char* variable;
    };
    std::string problem;
    for (const Display& d : {Display{"x11", "DISPLAY"}, Display{"wayland", "WAYLAND_DISPLAY"}}) {
        const char* name = Value(d.variable);
        if (name == nullptr) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, d.driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return "";
        problem += std::string(problem.empty() ? "" : ", nor ") + "no display answers at " + d.variable + "=" + name;
    }
    if (problem.empty()) return "no display to open the game window on (DISPLAY is not set)" + std::string(kElsewhere);
    return "cannot open the game window: " + problem + kElsewhere;
}

// The context the renderer needs: 3.3 core on the desktop, ES 3.0 (WebGL 2) on the web.
#if defined(__EMSCRIPTEN__)
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_ES, kGlMajor = 3, kGlMinor = 0;
#else
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE, kGlMajor = 3, kGlMinor = 3;
#endif

bool HasOpenGl33() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > kGlMajor || (major == kGlMajor && minor >= kGlMinor);
}

glm::ivec2 WindowSize(const WindowSettings& settings) {
    glm::ivec2 size(settings.width, settings.height);
    if (size.x > 0 && size.y <= 0) size.y = size.x * kDefaultHeight / kDefaultWidth;
    if (size.y > 0 && size.x <= 0) size.x = size.y * kDefaultWidth / kDefaultHeight;
    if (size.x > 0) return size;
    size = {kDefaultWidth, kDefaultHeight};
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && (mode.w < size.x + 40 || mode.h < size.y + 80)) {
        const float fit = std::min(static_cast<float>(mode.w) * 0.9f / static_cast<float>(kDefaultWidth),
                                   static_cast<float>(mode.h) * 0.85f / static_cast<float>(kDefaultHeight));
        size = glm::ivec2(glm::vec2(kDefaultWidth, kDefaultHeight) * std::max(fit, 0.25f));
    }
    return size;
}

// The first button of the scene held by that key that takes a person's input now.
Button* ButtonForKey(Scene& scene, const std::string& key) {
    if (key.empty()) return nullptr;
    for (Object* object : scene.Objects())
        for (Button* button : object->GetComponents<Button>())
            if (button->key == key && button->AcceptsInput()) return button;
    return nullptr;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
#if defined(__SANITIZE_ADDRESS__)
    // D-Bus and the GL driver keep a few blocks for the process's life; they are theirs.
    __lsan::ScopedDisabler driverBlocks;
#endif
    SDL_SetMainReady();
    error = StartVideo();
    if (!error.empty()) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // A 3D view on a canvas of its own beneath this one is seen where the interface draws nothing.
    if (WindowView::Layered()) SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    const glm::ivec2 size = WindowSize(settings);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr || !HasOpenGl33()) {
        error = std::string("OpenGL 3.3 is not available for the game window") +
                (context == nullptr ? std::string(": ") + SDL_GetError() : std::string(" (the driver offers less)"));
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The loop paces itself; waiting for vsync as well would only add jitter.
    SDL_GL_SetSwapInterval(0);
    SDL_ShowCursor(SDL_DISABLE);
    return std::unique_ptr<Window>(new Window(window, context, settings));
}

Window::Window(SDL_Window* window, void* context, const WindowSettings& settings)
    : window_(window),
      context_(context),
      frameSeconds_(settings.framesPerSecond > 0 ? 1.0 / settings.framesPerSecond : 0.0),
      forcedPixelRatio_(settings.pixelRatio) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    // The arrow waits for a mouse to move: a touch screen has none to show.
    pointer_.position = ToFramebuffer(static_cast<float>(x), static_cast<float>(y));
}

// SDL's video stays up until the process ends: shutting it down unloads the GL driver,
// whose lasting blocks the leak checker could then no longer account for.
Window::~Window() {
    SDL_SetWindowGrab(window_, SDL_FALSE);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
}

glm::ivec2 Window::FramebufferSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

float Window::PixelRatio() const {
    if (forcedPixelRatio_) return *forcedPixelRatio_;
#if defined(__EMSCRIPTEN__)
    return static_cast<float>(emscripten_get_device_pixel_ratio());
#else
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return DensityOf(FramebufferSize(), {w, h});
#endif
}

// The page measures the safe area in CSS pixels as the screen turns; a desktop window has
// none.
glm::vec4 Window::SafeInsets() const {
#if defined(__EMSCRIPTEN__)
    const glm::vec4 css(EM_ASM_DOUBLE({ return Module.safeArea ? Module.safeArea.left : 0; }),
                        EM_ASM_DOUBLE({ return Module.safeArea ? Module.safeArea.bottom : 0; }),
                        EM_ASM_DOUBLE({ return Module.safeArea ? Module.safeArea.right : 0; }),
                        EM_ASM_DOUBLE({ return Module.safeArea ? Module.safeArea.top : 0; }));
    return css * PixelRatio();
#else
    return glm::vec4(0.0f);
#endif
}

// Window coordinates (points, y down) to framebuffer pixels with y up.
glm::vec2 Window::ToFramebuffer(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::vec2 pixels(FramebufferSize());
    if (w <= 0 || h <= 0) return {x, y};
    return {x * pixels.x / static_cast<float>(w), (static_cast<float>(h) - y) * pixels.y / static_cast<float>(h)};
}

int Window::FingerNumber(std::int64_t finger, bool landing) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!landing) return -1;
    // The lowest number no finger on the screen has.
    auto taken = [this](int n) {
        return std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& entry) { return entry.second == n; });
    };
    int number = 0;
    while (taken(number)) ++number;
    fingers_[finger] = number;
    return number;
}

WindowEvents Window::PollEvents(Scene& scene) {
    WindowEvents happened;
    Input& input = scene.Shared<Input>();
    const glm::vec2 pixels(FramebufferSize());
    input.screenWidth = static_cast<int>(pixels.x);
    input.screenHeight = static_cast<int>(pixels.y);
    input.pixelRatio = PixelRatio();
    input.safeInsets = SafeInsets();

    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        InputEvent event;
        switch (e.type) {
            case SDL_QUIT: happened.closed = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) happened.focusLost = true;
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointer_.visible = false;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                pointer_ = {ToFramebuffer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), true};
                event.kind = InputEvent::Kind::PointerMove;
                event.position = pointer_.position;
                input.Queue(event);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                pointer_ = {ToFramebuffer(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), true};
                event.kind =
                    e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
                event.position = pointer_.position;
                input.Queue(event);
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                event.kind = InputEvent::Kind::Wheel;
                event.wheel = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) *
                              kWheelPerNotch;
                input.Queue(event);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const int finger = FingerNumber(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (finger < 0) break;
                pointer_.visible = false;
                event.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
                             : e.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                                      : InputEvent::Kind::TouchMove;
                event.fingerId = finger;
                event.position = {e.tfinger.x * pixels.x, (1.0f - e.tfinger.y) * pixels.y};
                input.Queue(event);
                if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat != 0) break;
                const bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.sym == SDLK_F12) happened.screenshotKey = true;
                event.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                event.key = SDL_GetKeyName(e.key.keysym.sym);
                input.Queue(event);
                if (down) {
                    if (Button* button = ButtonForKey(scene, event.key)) {
                        button->Press();
                        heldButtons_[event.key] = button->GetObject().Ref();
                    }
                } else if (auto held = heldButtons_.find(event.key); held != heldButtons_.end()) {
                    if (Object* o = held->second.Get())
                        if (auto* button = o->GetComponent<Button>(); button != nullptr && button->Held())
                            button->Release(true);
                    heldButtons_.erase(held);
                }
                break;
            }
            default: break;
        }
    }
    return happened;
}

void Window::FollowCursor(const Cursor& cursor) {
    if (cursor.Confined() == grabbed_) return;
    grabbed_ = cursor.Confined();
    SDL_SetWindowGrab(window_, grabbed_ ? SDL_TRUE : SDL_FALSE);
}

void Window::RequestScreenshot(const std::string& path) { screenshots_.push_back(path); }

std::vector<Screenshot> Window::SaveScreenshots() {
    std::vector<Screenshot> done;
    for (const std::string& path : screenshots_) done.push_back({path, SaveScreenshot(path, FramebufferSize())});
    screenshots_.clear();
    return done;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

bool Window::Hidden() const { return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0; }

void Window::RestWhileHidden() {
    constexpr int kLongestRestMs = 100;
    SDL_WaitEventTimeout(nullptr, kLongestRestMs);
}

float Window::PaceFrame() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = static_cast<double>(SDL_GetPerformanceCounter());
    // The first frame steps the game as a frame at the usual pace would, even with no cap.
    if (lastFrame_ == 0.0) lastFrame_ = now - std::max(frameSeconds_, kFirstStepSeconds) * frequency;
    double due = now;
#if !defined(__EMSCRIPTEN__)
    // The browser paces its own frames. Here frames are due on a steady beat and the game
    // steps by the beat, not by how late in it a frame began, so every step is the period;
    // a frame later than a whole period skips the beats it missed, a step of a few periods.
    // Sleep most of the wait, then spin the last millisecond.
    const double period = frameSeconds_ * frequency;
    due = lastFrame_ + period;
    if (period <= 0.0)
        due = now;
    else if (now > due + period)
        due = lastFrame_ + std::floor((now - lastFrame_) / period) * period;
    while (now < due) {
        const double left = (due - now) / frequency;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        now = static_cast<double>(SDL_GetPerformanceCounter());
    }
#endif
    const double elapsed = (due - lastFrame_) / frequency;
    lastFrame_ = due;
    // A long stall (a dragged window, a debugger) is not time the game should run.
    return steps_.Step(std::min(elapsed, 0.25));
}

}  // namespace crossing::platform
