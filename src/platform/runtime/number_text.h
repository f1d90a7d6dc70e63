#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crossing::platform {

// The whole text read as a decimal float or double, as std::from_chars reads it (no
// blanks, no plus sign, no hexadecimal; "inf" and "nan" accepted; out of range refused);
// nullopt when any of it is not part of the number. Some standard libraries (the web's)
// lack the floating-point from_chars: this is the one place that knows.
std::optional<float> ReadFloat(std::string_view text);
std::optional<double> ReadDouble(std::string_view text);

// The shortest decimal text that reads back as the same float: 0.1f is "0.1".
std::string ShortestText(float value);

}  // namespace crossing::platform
