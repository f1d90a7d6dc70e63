#pragma once

#include <string>

namespace crossing::testing {

// A fresh, empty folder for one test's files.
std::string TempFolder(const std::string& name);

}  // namespace crossing::testing
