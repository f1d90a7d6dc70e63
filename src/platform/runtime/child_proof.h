#pragma once

#include <chrono>
#include <functional>

namespace crossing::platform {

// Runs work in a child process, a copy of this one, and answers whether it returned true there
// within the limit: a crash, an abort, a runaway allocation or a loop in it ends only the child.
// For code that reads untrusted bytes through a library that does not check them. The child's
// own messages are silenced, and it never runs this program's exit handlers. False too when no
// child can be made. A page, without processes, answers true without running it.
bool RunsCleanlyInChild(const std::function<bool()>& work, std::chrono::milliseconds limit);

}  // namespace crossing::platform
