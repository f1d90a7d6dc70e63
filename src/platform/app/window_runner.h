#pragma once

#include <iosfwd>

#include "platform/app/command_line.h"
#include "platform/app/headless_runner.h"

namespace crossing::platform {

// Exit status when the window cannot open: no display, or no OpenGL 3.3.
inline constexpr int kNoWindowStatus = 2;

// Runs the program in a window: the scene set up as for headless runs but opening on the
// splash screen, the person's input, the 3D view and the interface, the store flushed at
// the end. With --script, one console line runs between frames (the game then moves only
// through the script) and `screenshot FILE` lines save the frame drawn after them; with
// --screenshot, the frame after the script is saved and the program quits.
// Answers 0, 1 when a script command failed, 2 when the window or the script cannot open.
int RunWindow(const Options& options, const Environment& environment, const SceneRegistration& registerScenes,
              std::ostream& out, std::ostream& err);

}  // namespace crossing::platform
