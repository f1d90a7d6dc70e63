#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/command_line.h"

namespace crossing::platform::sandbox {

// What the command line made of some arguments, and what it printed.
struct Parsed {
    CommandLine line;
    std::string out;
    std::string err;
};

// Parses the arguments after the program's name, with no environment.
inline Parsed ParseLine(std::vector<const char*> arguments, const GameHooks& game = {}) {
    arguments.insert(arguments.begin(), "crossing");
    const Environment none = [](const std::string&) { return std::optional<std::string>(); };
    std::ostringstream out, err;
    Parsed parsed{ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), none, out, err, game), "", ""};
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

// What the program prints refusing a line: one line for each reason, after its name.
inline std::string Refusal(const std::vector<const char*>& reasons) {
    std::string text;
    for (const char* reason : reasons) text += std::string("crossing: ") + reason + "\n";
    return text;
}

}  // namespace crossing::platform::sandbox
