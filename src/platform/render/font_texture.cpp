/*
 * Moves the atlas pixels from ImGui's memory into an OpenGL texture and gives the atlas that
 * texture's name. The web build uploads four channels, other builds one channel with a swizzle.
 * Make leaves the caller's 2D texture binding as it found it, and the destructor frees the
 * texture, so the GL context must still be current then.
 */
#include "platform/render/font_texture.h"

#include <cstdint>

#include <imgui.h>

namespace crossing::platform {

FontTexture::~FontTexture() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void FontTexture::Make(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
#if defined(__EMSCRIPTEN__)
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
#else
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
#endif
    // A second Make reuses the same texture name and replaces its contents.
    if (texture_ == 0) glGenTextures(1, &texture_);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The default minifying filter expects mipmaps, and none are made here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#if defined(__EMSCRIPTEN__)
    // WebGL has no swizzle: the page keeps the four channels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
#else
    // Read as white with the coverage for alpha, as the four-channel texture would be.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    // Without the swizzle a one-channel texture reads green and blue as 0 and alpha as 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows of one-byte pixels are packed tightly. With alignment 4, a row 510 wide would be read
    // as 512 and the glyphs would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
#endif
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture_)));
    // Must follow the upload, since pixels points into the memory freed here.
    atlas.ClearTexData();
}

}  // namespace crossing::platform
