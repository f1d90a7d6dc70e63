#pragma once

#include <functional>
#include <iosfwd>

#include "platform/app/command_line.h"

namespace crossing::platform {

class Scene;

// Registers the scenes a run may load: the game's own, or a test's.
using SceneRegistration = std::function<void(Scene&)>;

// Exit status when the script cannot be read (the same as for a bad option).
inline constexpr int kUnreadableScriptStatus = 2;

// Runs the program without a window: a scene seeded with --seed, its preference store and
// advert settings, the first scene ("Stage01" headless, "Splash" otherwise), then the script
// console on --script or `in`; the store is flushed at the end, as when a person quits.
// Answers the exit status: 0, 1 when a command failed, 2 when the script cannot be read.
int RunHeadless(const Options& options, const Environment& environment, const SceneRegistration& registerScenes,
                std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace crossing::platform
