// A copy of the game's store, driven by the reliability tests.
//   store_child loop PATH             flushes generation after generation until killed, printing
//                                     each generation once its flush has returned
//   store_child copy PATH KEY COUNT PAUSE
//                                     sets KEY to 0 and plays on for PAUSE milliseconds without
//                                     flushing, then sets it to 1..COUNT, flushing each; prints the
//                                     longest set or flush in milliseconds
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "platform/prefs/sqlite_preference_store.h"
#include "platform/runtime/dev_log.h"

namespace {

using crossing::platform::DevLog;
using crossing::platform::SqlitePreferenceStore;

// Written with one call, so the line is whole even when the process dies right after.
void Say(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::exit(3);
}

int Loop(const char* path) {
    DevLog log;
    SqlitePreferenceStore store(path, log);
    for (int generation = store.GetInt("generation", 0) + 1;; ++generation) {
        for (const char* key : {"setting.0", "setting.1", "setting.2", "progress.0", "progress.1", "generation"}) {
            store.SetInt(key, generation);
        }
        store.SetFloat("setting.speed", static_cast<float>(generation) * 0.5f);
        store.Flush();
        // Nobody else writes this store, so a flush that saved nothing is a fault.
        if (store.HasUnsavedWrites()) return 2;
        Say(std::to_string(generation));
    }
}

int Copy(const char* path, const std::string& key, int count, int pauseMs) {
    using Clock = std::chrono::steady_clock;
    DevLog log;
    SqlitePreferenceStore store(path, log);
    Clock::duration longest{};
    const auto timed = [&longest](auto step) {
        const auto start = Clock::now();
        step();
        longest = std::max(longest, Clock::now() - start);
    };
    timed([&] { store.SetInt(key, 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    for (int value = 1; value <= count; ++value) {
        timed([&] { store.SetInt(key, value); });
        timed([&] { store.Flush(); });
    }
    // A flush that met the other copy's write leaves the value pending for the next one.
    for (int retry = 0; retry < 20 && store.HasUnsavedWrites(); ++retry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        store.Flush();
    }
    Say(std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
    return store.HasUnsavedWrites() ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "loop" && argc == 3) return Loop(argv[2]);
    if (mode == "copy" && argc == 6) return Copy(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    std::fputs("usage: store_child loop PATH | store_child copy PATH KEY COUNT PAUSE\n", stderr);
    return 64;
}
