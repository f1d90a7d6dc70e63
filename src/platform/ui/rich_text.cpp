/*
 * Splits colour markup into runs of one colour and measures or cuts UTF-8 text in UTF-16 units.
 * The parser keeps a stack of colours with the base at the bottom, so a closed tag returns to the
 * colour around it. Stripping is the same parse with the colours dropped, so both agree on what is
 * a tag.
 */
#include "platform/ui/rich_text.h"

#include <cstdlib>
#include <map>

namespace crossing::platform {

namespace {

bool ParseColor(const std::string& value, glm::vec4& color) {
    static const std::map<std::string, glm::vec4> named = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"cyan", {0, 1, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
    };
    if (auto it = named.find(value); it != named.end()) {
        color = it->second;
        return true;
    }
    // Exactly # and six hex digits pass, since strtol alone would also take a sign or a shorter
    // number. "#FF8000" gives 255, 128 and 0, about (1, 0.5, 0).
    if (value.size() != 7 || value[0] != '#') return false;
    for (std::size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(value[i]))) return false;
    const long rgb = std::strtol(value.c_str() + 1, nullptr, 16);
    color = {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
    return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, glm::vec4 baseColor) {
    static const std::string kOpen = "<color=";
    static const std::string kClose = "</color>";
    std::vector<TextRun> runs;
    std::vector<glm::vec4> stack{baseColor};
    std::string current;
    // Ends the run in the colour on top of the stack, so it has to come before each push or pop.
    auto flush = [&] {
        if (!current.empty()) runs.push_back({current, stack.back()});
        current.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, kOpen.size(), kOpen) == 0) {
            const std::size_t end = text.find('>', i);
            glm::vec4 color;
            // With no closing bracket or an unknown colour, the tag is copied below as plain
            // characters.
            if (end != std::string::npos && ParseColor(text.substr(i + kOpen.size(), end - i - kOpen.size()), color)) {
                flush();
                stack.push_back(color);
                i = end + 1;
                continue;
            }
        } else if (stack.size() > 1 && text.compare(i, kClose.size(), kClose) == 0) {
            flush();
            stack.pop_back();
            i += kClose.size();
            continue;
        }
        current += text[i++];
    }
    flush();
    return runs;
}

std::string StripRichText(const std::string& text) {
    std::string plain;
    for (const auto& run : ParseRichText(text)) plain += run.text;
    return plain;
}

namespace {

// Bytes of the UTF-8 sequence that starts with this byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    // A stray byte counts as one, so the loops below still advance.
    return 1;
}

}  // namespace

std::size_t Utf16Length(const std::string& utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
        // A four-byte sequence is a surrogate pair in UTF-16.
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::string DropUtf16Prefix(const std::string& utf8, std::size_t units) {
    std::size_t i = 0;
    std::size_t dropped = 0;
    while (i < utf8.size() && dropped < units) {
        const std::size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
        dropped += n == 4 ? 2 : 1;
        i += n;
    }
    // A sequence cut short at the end can carry i past the size, where substr would throw.
    return i >= utf8.size() ? std::string() : utf8.substr(i);
}

}  // namespace crossing::platform
