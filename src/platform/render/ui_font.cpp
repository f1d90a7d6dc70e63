#include "platform/render/ui_font.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/render/font_check.h"

namespace crossing::platform {

namespace {

constexpr unsigned kReplacement = 0xFFFD;
constexpr unsigned kLastInFont = 0xFFFF;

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
    if (problem.empty()) {
        ImFontConfig config;
        config.FontNo = face_;
        // No sideways oversampling: at these sizes the text looks the same, and the atlas of
        // several thousand glyphs is half as wide.
        config.OversampleH = 1;
        config.OversampleV = 1;
        // The atlas reads the bytes kept here, checked once, rather than the file again.
        config.FontDataOwnedByAtlas = false;
        for (float size : {kSmallSize, kLargeSize}) {
            ImFont* font = atlas.AddFontFromMemoryTTF(bytes_.data(), static_cast<int>(bytes_.size()),
                                                      size * pixelScale, &config, ranges_.Data);
            if (font != nullptr) fonts_.push_back(font);
        }
        if (fonts_.size() != 2 || !atlas.Build()) {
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
        std::ifstream in(path_, std::ios::binary);
        std::error_code error;
        const std::uintmax_t size =
            std::filesystem::is_regular_file(path_, error) ? std::filesystem::file_size(path_, error) : 0;
        if (!in) {
            fileProblem_ = "cannot be read (install fonts-wqy-microhei)";
        } else {
            // In one read of the size the file says, not byte by byte into a growing buffer.
            bytes_.resize(error ? 0 : static_cast<std::size_t>(size));
            in.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
            bytes_.resize(static_cast<std::size_t>(in.gcount()));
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
