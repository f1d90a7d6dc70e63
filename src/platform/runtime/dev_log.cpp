/*
 * Keeps developer log lines in memory, echoing them to std::cerr when asked; Contains matches
 * whole lines, not substrings.
 */
#include "platform/runtime/dev_log.h"

#include <algorithm>
#include <iostream>

namespace crossing::platform {

void DevLog::Write(const std::string& line) {
    if (echo_) std::cerr << line << '\n';
    lines_.push_back(line);
}

bool DevLog::Contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace crossing::platform
