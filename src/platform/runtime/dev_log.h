#pragma once

#include <string>
#include <vector>

namespace crossing::platform {

// The developer log: lines for whoever runs the program, never for the player.
// Every line goes to standard error and is kept so tests can read what was said.
class DevLog {
public:
    explicit DevLog(bool echo = true) : echo_(echo) {}

    void Write(const std::string& line);
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& line) const;

private:
    bool echo_ = true;
    std::vector<std::string> lines_;
};

}  // namespace crossing::platform
