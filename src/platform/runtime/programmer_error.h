#pragma once

#include <string>
#include <string_view>

namespace crossing::platform {

// Where an engine call was made from; as a defaulted argument it names the caller's line.
struct CallSite {
    const char* file = "";
    int line = 0;
    static constexpr CallSite Here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {file, line};
    }
};

// A mistake in the program, not in anyone's input: says what was asked and from where on
// standard error, and stops, in every build.
[[noreturn]] void ProgrammerError(std::string_view what, CallSite where);

// The readable name of a type, for those messages.
std::string TypeName(const char* mangled);

}  // namespace crossing::platform
