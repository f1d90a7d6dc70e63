/*
 * Converts between day counts and ten-character date text, and reads the current UTC day from the
 * system clock. Both directions go through year_month_day and sys_days, so for years 0000 to 9999
 * text that ReadDate accepts comes back unchanged from DateText.
 */
#include "platform/runtime/calendar.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>

namespace crossing::platform {

std::int64_t Calendar::Today() {
    const auto now = std::chrono::system_clock::now();
    // Floor, not truncation, so a time before 1970 lands on its own day: twelve hours before the
    // epoch is day -1, not 0.
    return std::chrono::floor<std::chrono::days>(now).time_since_epoch().count();
}

std::optional<std::int64_t> Calendar::ReadDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        const char* begin = text.data() + starts[i];
        const char* end = begin + lengths[i];
        auto [stop, problem] = std::from_chars(begin, end, parts[i]);
        // from_chars stops quietly at the first non-digit, so "1a" would pass as 1 without the end
        // check. It also accepts a minus sign, which would let "-123" through as a year.
        if (problem != std::errc() || stop != end || *begin == '-' || *begin == '+') return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(parts[0]),
                                           std::chrono::month(static_cast<unsigned>(parts[1])),
                                           std::chrono::day(static_cast<unsigned>(parts[2]))};
    // Digits alone can still name no real day: 2023-02-29 is refused here.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count();
}

std::string Calendar::DateText(std::int64_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    char text[16] = "";
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace crossing::platform
