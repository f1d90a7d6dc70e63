/*
 * Ends the process with a message on standard error, and makes type names readable for such
 * messages.
 */
#include "platform/runtime/programmer_error.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace crossing::platform {

void ProgrammerError(std::string_view what, CallSite where) {
    // A string_view need not end in a null, so the precision bounds the read.
    std::fprintf(stderr, "Programmer error: %.*s\n  asked at %s:%d\n", static_cast<int>(what.size()), what.data(),
                 where.file, where.line);
    std::fflush(stderr);
    std::abort();
}

std::string TypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                               &std::free);
    return status == 0 && readable != nullptr ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace crossing::platform
