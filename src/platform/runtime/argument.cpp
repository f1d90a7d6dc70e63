/*
 * Names the held type by the variant's index, so the cases must follow the order of Argument's
 * alternatives.
 */
#include "platform/runtime/argument.h"

namespace crossing::platform {

std::string DescribeArgument(const Argument& argument) {
    switch (argument.index()) {
        case 0: return "no argument";
        case 1: return "an integer";
        case 2: return "a number";
        default: return "a text";
    }
}

}  // namespace crossing::platform
