#pragma once

#include <string>
#include <vector>

namespace crossing::platform {

// Why these bytes are not a font that face `face` can be drawn from ("" when they are):
// empty, not TrueType or OpenType, without that face, with tables cut off before their end, or
// with glyph locations outside the glyph table. Checked before Dear ImGui sees them, which asserts or reads past the
// end instead.
std::string FontProblem(const std::vector<unsigned char>& bytes, int face);

}  // namespace crossing::platform
