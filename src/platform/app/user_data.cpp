/*
 * Settles, from the command-line options and environment variables, which preference store a run
 * uses, where its replays go and which day counts as today. The store and the replay folder are
 * chosen by the same tests in the same order: a --prefs file, then headless, then the user's own
 * path. Change them together, or replays could land beside a store the run does not use.
 */
#include "platform/app/user_data.h"

#include <chrono>

#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/dev_log.h"

namespace crossing::platform {

namespace {

// A change is on disk this soon after it is made, written off the frame's thread.
constexpr std::chrono::milliseconds kFlushDelay{500};

// An unset, empty or relative variable does not name a folder (the XDG rule).
std::optional<std::filesystem::path> Folder(const Environment& environment, const char* variable) {
    auto value = environment(variable);
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path folder(*value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

}  // namespace

std::optional<std::filesystem::path> UserStorePath(const Environment& environment) {
    // A relative XDG_DATA_HOME is passed over, not an error: with HOME=/home/me the answer is then
    // /home/me/.local/share/crossing/prefs.db.
    if (auto data = Folder(environment, "XDG_DATA_HOME")) return *data / "crossing" / "prefs.db";
    if (auto home = Folder(environment, "HOME")) return *home / ".local" / "share" / "crossing" / "prefs.db";
    return std::nullopt;
}

std::optional<std::filesystem::path> UserReplayFolder(const Options& options, const Environment& environment) {
#ifdef __EMSCRIPTEN__
    return std::filesystem::path(kWebReplayFolder);
#endif
    if (!options.prefs.empty()) {
        std::error_code ignored;
        // Made absolute first because a bare name has no parent: "run.db" given in /work yields
        // /work/replays. The error_code overload reports failure without throwing.
        return std::filesystem::absolute(options.prefs, ignored).parent_path() / "replays";
    }
    if (options.headless) return std::nullopt;
    if (auto path = UserStorePath(environment)) return path->parent_path() / "replays";
    return std::nullopt;
}

std::int64_t Today(const Environment& environment, DevLog& log) {
    // Unset or empty goes to the UTC date with no log line; only text that ReadDate turns down is
    // reported.
    if (auto text = environment("CROSSING_TODAY"); text && !text->empty()) {
        if (auto day = Calendar::ReadDate(*text)) return *day;
        log.Write("CROSSING_TODAY must be a date written YYYY-MM-DD, not \"" + *text + "\"; today is the UTC date.");
    }
    return Calendar::Today();
}

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const Options& options, const Environment& environment,
                                                     DevLog& log) {
    // Tested before headless, so a headless run given a file still keeps its changes there.
    if (!options.prefs.empty()) return std::make_unique<SqlitePreferenceStore>(options.prefs, log, kFlushDelay);
    if (options.headless) return std::make_unique<MemoryPreferenceStore>();

    auto path = UserStorePath(environment);
    if (!path) {
        log.Write(
            "Settings and progress will not be kept: set HOME (or XDG_DATA_HOME) to an absolute folder, "
            "or pass --prefs FILE.");
        return std::make_unique<MemoryPreferenceStore>();
    }
    // The store makes its folder, and says in one line when it cannot.
    return std::make_unique<SqlitePreferenceStore>(*path, log, kFlushDelay);
}

}  // namespace crossing::platform
