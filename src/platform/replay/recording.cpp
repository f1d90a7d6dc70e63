/*
 * Finds a named number by scanning in order, so of two equal names the first wins.
 */
#include "platform/replay/recording.h"

namespace crossing::platform {

std::int64_t Recording::Value(const NamedNumbers& numbers, const std::string& name, std::int64_t fallback) {
    for (const auto& [key, value] : numbers)
        if (key == name) return value;
    return fallback;
}

}  // namespace crossing::platform
