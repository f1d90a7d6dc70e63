#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/replay/recording.h"

namespace crossing::platform {

// The folder of kept replays: the last kKept games, and the best game of each shelf.
// Files are written on a thread of their own, so a game's end never waits for the disk
// (on the web page, which has none, at once to its memory); a disk that refuses costs the
// replay and a line, nothing else.
class ReplayShelf {
public:
    static constexpr std::size_t kKept = 20;
    static constexpr const char* kRecentPrefix = "recent-";
    static constexpr const char* kBestPrefix = "best-";
    static constexpr const char* kExtension = ".replay";
    // The final tally a best game is judged by.
    static constexpr const char* kScore = "score";

    explicit ReplayShelf(std::filesystem::path folder);
    // Writes what is queued before it goes.
    ~ReplayShelf();
    ReplayShelf(const ReplayShelf&) = delete;
    ReplayShelf& operator=(const ReplayShelf&) = delete;

    // Queues a finished game: kept among the recent ones, and as the shelf's best when its
    // score (also its final tally kScore) beats the best kept; an empty shelf keeps no best.
    void Put(Recording recording, std::string shelf, std::int64_t score);
    // Waits until every queued game is written.
    void Drain();
    // What went wrong since the last call, one line each.
    std::vector<std::string> TakeProblems();
    // How many files have been written: a change says the folder changed.
    std::uint64_t Written();

    const std::filesystem::path& Folder() const { return folder_; }
    // The recent replays, newest first.
    std::vector<std::filesystem::path> Recent() const;

private:
    struct Job {
        Recording recording;
        std::string shelf;
        std::int64_t score = 0;
    };
    void Work();
    void Keep(const Job& job);
    void Forget(const std::string& problem);
    void Wrote();

    std::filesystem::path folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<std::string> problems_;
    std::uint64_t written_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace crossing::platform
