#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace crossing::platform {

// A run of text in one colour.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
};

// Splits text with "<color=NAME>" or "<color=#RRGGBB>" up to "</color>" into coloured runs;
// anything else, a malformed tag included, is literal text in the base colour.
std::vector<TextRun> ParseRichText(const std::string& text, glm::vec4 baseColor = glm::vec4(1.0f));
// The text without its colour markup.
std::string StripRichText(const std::string& text);

// Length in UTF-16 code units, the unit the message log counts in.
std::size_t Utf16Length(const std::string& utf8);
// Drops the first `units` UTF-16 code units (never splitting a character).
std::string DropUtf16Prefix(const std::string& utf8, std::size_t units);

}  // namespace crossing::platform
