#pragma once

#include "platform/render/gl.h"

struct ImFontAtlas;

namespace crossing::platform {

// The interface font's atlas on the GPU as one channel of coverage, shown white: a quarter
// of the memory of the four channels Dear ImGui's own renderer makes, for the same pixels
// (the page, whose WebGL cannot swizzle, keeps the four).
class FontTexture {
public:
    FontTexture() = default;
    ~FontTexture();
    FontTexture(const FontTexture&) = delete;
    FontTexture& operator=(const FontTexture&) = delete;

    // Uploads the built atlas, hands it the texture and frees the atlas's pixels.
    void Make(ImFontAtlas& atlas);
    bool Made() const { return texture_ != 0; }

private:
    GLuint texture_ = 0;
};

}  // namespace crossing::platform
