#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

namespace crossing::platform {

// The characters the interface shows and the Dear ImGui fonts made for them: a small and
// a large size of a CJK font, holding only the glyphs asked for, so the atlas stays
// small and no text falls back to "?".
class UiFont {
public:
    // WenQuanYi Micro Hei is face 0 of its collection.
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr float kSmallSize = 24.0f;
    static constexpr float kLargeSize = 64.0f;

    explicit UiFont(std::string path = kDefaultPath, int face = 0);

    // Asks for the characters of this UTF-8 text; true when one was not asked for before.
    bool Want(std::string_view utf8);
    // Some character asked for is not in the atlas yet.
    bool Stale() const { return stale_; }
    // Builds the atlas's fonts anew with every character asked for, at `pixelScale` times
    // their sizes. Answers "" or one line saying why the default font is used instead: the
    // file is missing, or is not a usable font (empty, garbage, cut short).
    std::string Build(ImFontAtlas& atlas, float pixelScale);
    // The font to draw text of this pixel size with.
    ImFont* Pick(float pixelSize) const;
    // After Build: the character has a glyph of its own in the font.
    bool HasGlyph(unsigned codepoint) const;
    float BuiltScale() const { return builtScale_; }

private:
    // Reads and checks the file for a build (until it once fails); answers "" or the line
    // saying why not.
    std::string ReadFile();

    std::string path_;
    int face_ = 0;
    std::set<ImWchar> wanted_;
    ImVector<ImWchar> ranges_;
    std::vector<ImFont*> fonts_;
    bool stale_ = true;
    bool fallback_ = false;
    float builtScale_ = 0.0f;
    std::vector<unsigned char> bytes_;
    std::string fileProblem_;
};

// Decodes UTF-8 into code points; a broken sequence gives U+FFFD and moves on.
std::vector<unsigned> DecodeUtf8(std::string_view text);

}  // namespace crossing::platform
