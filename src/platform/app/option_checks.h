#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

// Checks for command-line values, for the engine's options and a game's alike. Each refusal
// reads "must be ..., not ..." after the option's name; --help shows the range in words.
namespace crossing::platform {

// A whole number from lo to hi, in decimal: CLI11 alone would read "010" as octal, and
// state the range in digits nobody asked for. The text is rewritten in plain decimal.
CLI::Validator WholeNumber(long long lo, long long hi);
// A finite number of seconds above 0.
CLI::Validator PositiveSeconds();
// One of the words given, exactly.
CLI::Validator OneOf(const std::vector<std::string>& choices);

}  // namespace crossing::platform
