/*
 * Builds CLI11 validators that answer an empty string to accept a value and a refusal message
 * otherwise. Each lambda holds copies of its bounds and wording, so it does not depend on the call
 * that made it.
 */
#include "platform/app/option_checks.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/runtime/number_text.h"

namespace crossing::platform {

namespace {

// The whole text must be consumed: "12x" stops early and is refused, as are an empty text and a
// number too large for the type. from_chars reads base 10 here and takes no leading plus sign or
// space.
template <class Number>
std::optional<Number> Parse(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (problem != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// What a value must be, and why this one is not, in the words of the messages below.
std::string Refusal(const std::string& wanted, const std::string& text) {
    // For a whole number, "abc" gets this wording, while "12.5" is a number of the wrong kind and
    // gets the one below.
    if (!ReadDouble(text)) return "must be " + wanted + "; \"" + text + "\" is not a number";
    return "must be " + wanted + ", not " + text;
}

}  // namespace

CLI::Validator WholeNumber(long long lo, long long hi) {
    const std::string wanted = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, wanted](std::string& text) {
            const auto value = Parse<long long>(text);
            if (!value || *value < lo || *value > hi) return Refusal(wanted, text);
            // CLI11 converts the text after this check, so "010" goes on as "10".
            text = std::to_string(*value);
            return std::string();
        },
        std::to_string(lo) + " to " + std::to_string(hi));
}

CLI::Validator PositiveSeconds() {
    const std::string wanted = "a number of seconds above 0";
    return CLI::Validator(
        [wanted](std::string& text) {
            const auto value = ReadDouble(text);
            // NaN would pass the comparison with 0, so finiteness is tested on its own.
            if (!value || !std::isfinite(*value) || *value <= 0.0) return Refusal(wanted, text);
            return std::string();
        },
        "above 0");
}

CLI::Validator OneOf(const std::vector<std::string>& choices) {
    std::string wanted;
    // Three choices join as "a, b or c", two as "a or b".
    for (std::size_t i = 0; i < choices.size(); ++i)
        wanted += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return CLI::Validator(
        [choices, wanted](std::string& text) {
            for (const std::string& choice : choices)
                if (text == choice) return std::string();
            return "must be " + wanted + ", not \"" + text + "\"";
        },
        wanted);
}

}  // namespace crossing::platform
