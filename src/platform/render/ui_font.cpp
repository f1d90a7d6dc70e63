#include "platform/render/ui_font.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/render/font_check.h"
#include "platform/runtime/child_proof.h"
#include "platform/runtime/regular_file.h"

namespace crossing::platform {

namespace {

constexpr unsigned kReplacement = 0xFFFD;
constexpr unsigned kLastInFont = 0xFFFF;
// Building the glyphs of a sound font takes a fraction of a second; a damaged one that loops is
// given up on after this.
constexpr std::chrono::seconds kLongestProof{20};

// Adds the two sizes of the font to the atlas and builds it: false when it could not.
bool BuildSizes(ImFontAtlas& atlas, std::vector<unsigned char>& bytes, int face, const ImWchar* ranges,
                float pixelScale, std::vector<ImFont*>& fonts) {
    ImFontConfig config;
    config.FontNo = face;
    // No sideways oversampling: at these sizes the text looks the same, and the atlas of
    // several thousand glyphs is half as wide.
    config.OversampleH = 1;
    config.OversampleV = 1;
    // The atlas reads the bytes kept here, checked once, rather than the file again.
    config.FontDataOwnedByAtlas = false;
    for (float size : {UiFont::kSmallSize, UiFont::kLargeSize}) {
        ImFont* font = atlas.AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()), size * pixelScale,
                                                  &config, ranges);
        if (font != nullptr) fonts.push_back(font);
    }
    return fonts.size() == 2 && atlas.Build();
}

}  // namespace

std::vector<unsigned> DecodeUtf8(std::string_view text) {
    std::vector<unsigned> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        unsigned c = extra == 0 ? lead : lead & (0x3Fu >> extra);
        bool broken = false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) broken = true;
            c = (c << 6) | (next & 0x3Fu);
        }
        if (broken) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

UiFont::UiFont(std::string path, int face) : path_(std::move(path)), face_(face) {
    for (unsigned c = 0x20; c < 0x7F; ++c) wanted_.insert(static_cast<ImWchar>(c));
}

bool UiFont::Want(std::string_view utf8) {
    bool added = false;
    for (unsigned c : DecodeUtf8(utf8)) {
        if (c < 0x20 || c > kLastInFont || (c >= 0x7F && c < 0xA0)) continue;
        if (wanted_.insert(static_cast<ImWchar>(c)).second) added = true;
    }
    if (added) stale_ = true;
    return added;
}

std::string UiFont::Build(ImFontAtlas& atlas, float pixelScale) {
    atlas.Clear();
    fonts_.clear();
    stale_ = false;
    builtScale_ = pixelScale;

    ranges_.clear();
    for (ImWchar c : wanted_) {
        if (!ranges_.empty() && ranges_.back() + 1 == c) {
            ranges_.back() = c;
            continue;
        }
        ranges_.push_back(c);
        ranges_.push_back(c);
    }
    ranges_.push_back(0);

    std::string problem = ReadFile();
    // The rasteriser trusts the font's tables: a damaged one can crash it or abort in it. The same
    // glyphs are built first in a child process, and only a font that builds there is used here.
    if (problem.empty() && !RunsCleanlyInChild(
                               [&] {
                                   ImFontAtlas proof;
                                   std::vector<ImFont*> fonts;
                                   return BuildSizes(proof, bytes_, face_, ranges_.Data, pixelScale, fonts);
                               },
                               kLongestProof)) {
        fileProblem_ = "cannot be used: it is damaged (its glyphs cannot be drawn)";
        problem = "The interface font " + path_ + " " + fileProblem_ + "; Chinese text will not show.";
    }
    if (problem.empty()) {
        if (!BuildSizes(atlas, bytes_, face_, ranges_.Data, pixelScale, fonts_)) {
            problem = "The interface font " + path_ + " could not be loaded; Chinese text will not show.";
            atlas.Clear();
            fonts_.clear();
        }
    }
    fallback_ = !problem.empty();
    if (fallback_) {
        fonts_.push_back(atlas.AddFontDefault());
        atlas.Build();
    }
    // The glyphs are built: the atlas's own copies of the font (one a size) and ours are only
    // needed by the next build, which reads the file again.
    atlas.ClearInputData();
    std::vector<unsigned char>().swap(bytes_);
    return problem;
}

std::string UiFont::ReadFile() {
    if (fileProblem_.empty()) {
        std::error_code error;
        if (!std::filesystem::exists(path_, error)) {
            fileProblem_ = "cannot be read (install fonts-wqy-microhei)";
        } else if (fileProblem_ = ReadRegularFile(path_, bytes_); fileProblem_.empty()) {
            // Checked at every read: the file may have changed since the last build.
            fileProblem_ = FontProblem(bytes_, face_);
            if (!fileProblem_.empty()) fileProblem_ = "cannot be used: it " + fileProblem_;
        }
    }
    if (fileProblem_.empty()) return "";
    return "The interface font " + path_ + " " + fileProblem_ + "; Chinese text will not show.";
}

ImFont* UiFont::Pick(float pixelSize) const {
    if (fonts_.empty()) return nullptr;
    if (fonts_.size() == 1) return fonts_[0];
    return pixelSize > kSmallSize * builtScale_ * 1.3f ? fonts_[1] : fonts_[0];
}

bool UiFont::HasGlyph(unsigned codepoint) const {
    if (fonts_.empty() || fallback_ || codepoint > kLastInFont) return false;
    for (const ImFont* font : fonts_)
        if (font->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) == nullptr) return false;
    return true;
}

}  // namespace crossing::platform
