/*
 * Turns text into floats and doubles and floats back into text, using std::from_chars and
 * std::to_chars where the library has them for floating point and the C functions elsewhere.
 * ReadFloat and ReadDouble share one template, which takes strtof or strtod as the fallback
 * parser.
 */
#include "platform/runtime/number_text.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace crossing::platform {

namespace {

template <class Number>
std::optional<Number> Read(std::string_view text, [[maybe_unused]] Number (*fallback)(const char*, char**)) {
    if (text.empty()) return std::nullopt;
    Number value{};
    const char* end = text.data() + text.size();
#if defined(__cpp_lib_to_chars)
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    const bool failed = problem != std::errc();
#else
    // strtof or strtod, refusing what from_chars would: leading blanks, a plus sign, hexadecimal.
    const std::string copy(text);
    char* parsed = nullptr;
    // strtof and strtod set errno only on trouble, so a leftover ERANGE would refuse a good
    // number.
    errno = 0;
    value = fallback(copy.c_str(), &parsed);
    // Moves the stopping place from the copy back into text, so one comparison with end serves
    // both branches.
    const char* stop = text.data() + (parsed - copy.c_str());
    const bool failed = errno == ERANGE || std::isspace(static_cast<unsigned char>(copy[0])) || copy[0] == '+' ||
                        copy.find_first_of("xXpP") != std::string::npos;
#endif
    if (failed || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<float> ReadFloat(std::string_view text) { return Read<float>(text, std::strtof); }
std::optional<double> ReadDouble(std::string_view text) { return Read<double>(text, std::strtod); }

std::string ShortestText(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
#else
    // The shortest of %.6g .. %.9g that reads back as the same float.
    for (int digits = 6; digits < 9; ++digits) {
        // 16777216.0f comes back changed from 6 and 7 digits and is returned at 8.
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
#endif
}

}  // namespace crossing::platform
