#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/font_texture.h"
#include "platform/render/ui_font.h"

struct ImDrawList;

namespace crossing::platform {

class Object;
class Scene;
class Text;
class UiLayerCache;

// Where the person's mouse is, for the software cursor and the hover highlight.
struct PointerView {
    // Framebuffer pixels, origin at the bottom left, y up.
    glm::vec2 position{0.0f};
    // A mouse is over the window (no cursor is drawn for fingers).
    bool visible = false;
};

// Draws the retained widgets with Dear ImGui: every shown object with a UiRect, in
// creation order (later on top), its image, text, button, toggle or slider, clipped by
// the enabled masks above it, where the screen's layout puts it (see screen_layout.h);
// the captions of buttons held by a key once a key was used; and the game's own cursor. Needs a current
// OpenGL context for its whole life; one per process (Dear ImGui keeps one context).
class UiRenderer {
public:
    // The font holds the characters of these texts from the start, beside whatever the
    // scene's texts show as they change.
    explicit UiRenderer(const std::vector<std::string>& interfaceStrings = {},
                        const std::string& fontPath = UiFont::kDefaultPath);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // One line for the developer when the CJK font could not be loaded, else "".
    const std::string& FontProblem() const { return fontProblem_; }
    const UiFont& Font() const { return font_; }

    // What did not change since the last frame is laid over from a texture (see UiLayerCache).
    void Draw(Scene& scene, glm::ivec2 framebufferSize, const PointerView& pointer);
    // Whether the last Draw took everything but the cursor from that texture.
    bool DrewFromCache() const;
    // A shown, solid, upright card hides the whole framebuffer, so nothing beneath it need be drawn.
    bool CoversScreen(const Scene& scene, glm::ivec2 framebufferSize) const;

private:
    struct Frame;

    void WantTexts(Scene& scene);
    void DrawObject(const Object& object, const Frame& frame, const PointerView& pointer);
    void DrawText(const Text& text, const Frame& frame, glm::vec4 box, bool scrolling, float alpha) const;
    void DrawCursor(Scene& scene, const Frame& frame, const PointerView& pointer) const;

    UiFont font_;
    std::string fontProblem_;
    std::string loadedScene_;
    FontTexture fontTexture_;
    std::unique_ptr<UiLayerCache> cache_;
    std::vector<ImDrawList*> lists_;
};

}  // namespace crossing::platform
