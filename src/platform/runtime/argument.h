#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace crossing::platform {

// The one argument a by-name invocation or a named routine may carry.
using Argument = std::variant<std::monostate, int, float, std::string>;

// What the argument holds, in words for error messages ("none", "an integer", ...).
std::string DescribeArgument(const Argument& argument);

// Converts an argument to a parameter type: an int serves a float or bool parameter,
// anything serves a string parameter; nullopt when it cannot.
template <class P>
std::optional<std::decay_t<P>> ConvertArgument(const Argument& argument) {
    using T = std::decay_t<P>;
    if constexpr (std::is_same_v<T, std::string>) {
        if (const auto* s = std::get_if<std::string>(&argument)) return *s;
        if (const auto* i = std::get_if<int>(&argument)) return std::to_string(*i);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (const auto* i = std::get_if<int>(&argument)) return *i != 0;
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, int>) {
        if (const auto* i = std::get_if<int>(&argument)) return *i;
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, float>) {
        if (const auto* f = std::get_if<float>(&argument)) return *f;
        if (const auto* i = std::get_if<int>(&argument)) return static_cast<float>(*i);
        return std::nullopt;
    } else {
        static_assert(sizeof(T) == 0, "by-name parameters are int, float, bool or string");
    }
}

template <class P>
constexpr const char* ParameterKind() {
    using T = std::decay_t<P>;
    if constexpr (std::is_same_v<T, std::string>)
        return "a text";
    else if constexpr (std::is_same_v<T, bool>)
        return "an integer (0 or 1)";
    else if constexpr (std::is_same_v<T, int>)
        return "an integer";
    else
        return "a number";
}

}  // namespace crossing::platform
