#pragma once

#include <glm/glm.hpp>

namespace crossing::platform {

class Renderer;
class Scene;

// Where the 3D view is drawn. In a desktop window, the window's own framebuffer at a share of
// its size, copied up to the whole by the renderer. On a page of a dense screen, a canvas of
// its own beneath the interface's, at the view's resolution: the browser stretches it as it
// composites the page, where copying it up to every pixel of the screen cost more than drawing
// it (half of a software GPU's frame at a density of 3). The interface's canvas, above it,
// stays at the screen's density and lets the view show through where it draws nothing.
class WindowView {
public:
    // Whether the view is to have a canvas of its own: on a page whose screen has more pixels
    // than CSS pixels. Where they are the same, one opaque canvas for both composites cheaper.
    // The window's canvas is made see-through for it.
    static bool Layered();
    // Makes the view's own canvas where it is Layered, with a context of its own; without one
    // the view is drawn in the window's framebuffer, as on the desktop.
    WindowView();
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    // While one lives, GL calls go to the view's context: a renderer is made inside one.
    class Drawing {
    public:
        explicit Drawing(const WindowView& view);
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

    private:
        const WindowView& owner_;
    };

    // The share of the framebuffer's width and height the view is drawn at, from 0.25 to 1.
    void SetShare(float share);
    // Draws the scene's view for a framebuffer of this size. The interface's canvas on a page
    // needs no clearing: the browser clears it to see-through after each frame it shows.
    void Draw(Renderer& renderer, Scene& scene, glm::ivec2 framebufferSize);
    bool OwnCanvas() const { return viewContext_ > 0; }

private:
    // The view's own canvas, in pixels, for a framebuffer of this size.
    glm::ivec2 DrawnSize(glm::ivec2 framebufferSize) const;

    float share_ = 1.0f;
    // The page's contexts, as emscripten numbers them (0 for none).
    int viewContext_ = 0;
    int screenContext_ = 0;
    glm::ivec2 canvasSize_{0};
};

}  // namespace crossing::platform
