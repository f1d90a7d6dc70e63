#pragma once

#include <string_view>

namespace crossing {

// Which of `count` looks an object of this name gets. Copies carry their template's name
// (with or without the clone suffix); a name holding a number from 1 to count gets look
// number - 1, so kinds numbered 1 to 25 look different; any other name gets a look
// picked by a hash of the name, the same on every run.
int LookIndex(std::string_view name, int count);

// The name without the suffix Instantiate gives copies (spawners cut it off themselves).
std::string_view TemplateName(std::string_view name);

}  // namespace crossing
