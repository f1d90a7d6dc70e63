#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace crossing::platform {

// The calendar day a run takes as today, in UTC, as days since 1970-01-01. It is read once
// when the run starts, so that a replay of the run sees the day it was played on.
struct Calendar {
    std::int64_t day = 0;

    static std::int64_t Today();
    // "YYYY-MM-DD" as a day; nullopt for anything else (no such month or day included).
    static std::optional<std::int64_t> ReadDate(std::string_view text);
    static std::string DateText(std::int64_t day);
};

}  // namespace crossing::platform
