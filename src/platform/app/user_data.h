#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/app/command_line.h"
#include "platform/prefs/preference_store.h"

namespace crossing::platform {

class DevLog;

// Where the store lives in window mode: $XDG_DATA_HOME/crossing/prefs.db, else
// $HOME/.local/share/crossing/prefs.db; nullopt when neither gives an absolute folder.
std::optional<std::filesystem::path> UserStorePath(const Environment& environment);

// Where the web page keeps its replays: a folder the page shell mounts on IndexedDB apart
// from the store's, so writing the store back never waits on the replays.
inline constexpr const char* kWebReplayFolder = "/replays";

// Where a run keeps its replays: a folder "replays" beside the store's file (the --prefs
// file or the user's; on the web page, kWebReplayFolder); nullopt when the store is kept in
// memory.
std::optional<std::filesystem::path> UserReplayFolder(const Options& options, const Environment& environment);

// The day the run takes as today: CROSSING_TODAY (YYYY-MM-DD) when set and valid (else a
// line on log), or the UTC date.
std::int64_t Today(const Environment& environment, DevLog& log);

// The store a run uses: the --prefs file if given, else the user's file in window mode,
// else (headless) memory. A file store flushes every change within half a second. Problems go
// to log, which must outlive the store.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const Options& options, const Environment& environment,
                                                     DevLog& log);

}  // namespace crossing::platform
