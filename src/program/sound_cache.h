#pragma once

#include <filesystem>
#include <optional>

#include "platform/app/command_line.h"

namespace crossing {

// Where the game keeps its made sound clips: $XDG_CACHE_HOME/crossing/sound, else
// $HOME/.cache/crossing/sound; nullopt when neither gives an absolute folder.
std::optional<std::filesystem::path> SoundCacheFolder(const platform::Environment& environment);

}  // namespace crossing
