/*
 * Draws the 3D view either into the window's framebuffer or, on an Emscripten page with a dense
 * screen, into a second WebGL canvas. The constructor settles which, and viewContext_ above 0 then
 * selects the path in Draw and in the Drawing guard that switches contexts. Code outside a Drawing
 * works with the screen's context current.
 */
#include "platform/app/window_view.h"

#include <algorithm>

#include "platform/render/renderer.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

namespace crossing::platform {

namespace {

// The page's canvas for the view, beneath the interface's (web/shell.html).
[[maybe_unused]] constexpr const char* kViewCanvas = "#view";

}  // namespace

bool WindowView::Layered() {
#if defined(__EMSCRIPTEN__)
    // The margin keeps a ratio that is 1 but for rounding from counting as dense; 1.25 is layered.
    return emscripten_get_device_pixel_ratio() > 1.0 + 1e-3;
#else
    return false;
#endif
}

WindowView::WindowView() {
#if defined(__EMSCRIPTEN__)
    if (!Layered()) return;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The context current on entry is taken as the screen's, so the window's must be current by
    // now.
    screenContext_ = static_cast<int>(emscripten_webgl_get_current_context());
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE view = emscripten_webgl_create_context(kViewCanvas, &attributes);
    // A handle of zero or less means failure; either context missing leaves 0, and Draw falls back
    // to the window's framebuffer.
    viewContext_ = view > 0 && screenContext_ > 0 ? static_cast<int>(view) : 0;
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(screenContext_));
#endif
}

WindowView::~WindowView() {
#if defined(__EMSCRIPTEN__)
    if (OwnCanvas()) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(viewContext_));
#endif
}

WindowView::Drawing::Drawing(const WindowView& view) : owner_(view) {
#if defined(__EMSCRIPTEN__)
    if (owner_.OwnCanvas())
        emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(owner_.viewContext_));
#endif
}

// Goes back to the screen's context, not to whichever was current before, so Drawings are not to
// be nested.
WindowView::Drawing::~Drawing() {
#if defined(__EMSCRIPTEN__)
    if (owner_.OwnCanvas())
        emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(owner_.screenContext_));
#endif
}

void WindowView::SetShare(float share) { share_ = std::clamp(share, 0.25f, 1.0f); }

glm::ivec2 WindowView::DrawnSize(glm::ivec2 framebufferSize) const {
    // A side of 1001 at a share of 0.25 is 250.25 and becomes 250; a side of 0 becomes 1.
    return glm::max(glm::ivec2(glm::round(glm::vec2(framebufferSize) * share_)), glm::ivec2(1));
}

void WindowView::Draw(Renderer& renderer, Scene& scene, glm::ivec2 framebufferSize) {
    if (!OwnCanvas()) {
        renderer.SetViewShare(share_);
        renderer.Draw(scene, framebufferSize);
        return;
    }
#if defined(__EMSCRIPTEN__)
    const glm::ivec2 size = DrawnSize(framebufferSize);
    // Setting a canvas's size resets its contents even when the size is the same, so it is done
    // only on a change.
    if (size != canvasSize_) {
        emscripten_set_canvas_element_size(kViewCanvas, size.x, size.y);
        canvasSize_ = size;
    }
    const Drawing drawing(*this);
    // The canvas already has the reduced size; passing a share of 0.5 again would draw at a
    // quarter of the width.
    renderer.SetViewShare(1.0f);
    renderer.Draw(scene, size);
#endif
}

}  // namespace crossing::platform
