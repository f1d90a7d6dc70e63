/*
 * Keeps finished games as files in one folder, away from the thread that ends the game. Put queues
 * a job, Work takes jobs off one at a time, and Keep writes the recent copy, prunes old ones and
 * then replaces the shelf's best if it is beaten. Where there is no worker, Put calls Keep
 * directly. The mutex guards the queue, the flags, the problems and the count of files written; it
 * is not held during disk work.
 */
#include "platform/replay/replay_shelf.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/replay/recording_file.h"

namespace crossing::platform {

namespace {

// Sorts as it was written: the UTC time, then a count past every game kept from the same
// second (by this copy of the game or another).
std::filesystem::path RecentName(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[40] = "";
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string head = std::string(ReplayShelf::kRecentPrefix) + stamp + "-";
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // One past the highest count and not the first gap: with 000 and 002 there, the next is
        // 003, so the names still sort by age.
        if (name.rfind(head, 0) == 0) count = std::max(count, std::atoi(name.c_str() + head.size()) + 1);
    }
    char name[80] = "";
    std::snprintf(name, sizeof name, "%s%03d%s", head.c_str(), count, ReplayShelf::kExtension);
    return folder / name;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The web page has no threads: there a game's few kilobytes go to the page's file system in
// memory at once, and the page writes them back to its storage after the frame.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWritesAtOnce = true;
#else
constexpr bool kWritesAtOnce = false;
#endif

}  // namespace

ReplayShelf::ReplayShelf(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Started in the body, once the mutex, conditions and flags that Work uses have been built.
    if (!kWritesAtOnce) worker_ = std::thread([this] { Work(); });
}

ReplayShelf::~ReplayShelf() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, or the worker could test its condition, miss the change and then
        // sleep through the notify.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ReplayShelf::Put(Recording recording, std::string shelf, std::int64_t score) {
    if (kWritesAtOnce) {
        // Called without the lock, because Wrote and Forget take it themselves.
        Keep({std::move(recording), std::move(shelf), score});
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(recording), std::move(shelf), score});
    }
    wake_.notify_all();
}

std::uint64_t ReplayShelf::Written() {
    std::lock_guard lock(mutex_);
    return written_;
}

void ReplayShelf::Drain() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the job being written has already left it, and busy_ stands
    // for that one.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::vector<std::string> ReplayShelf::TakeProblems() {
    std::lock_guard lock(mutex_);
    return std::exchange(problems_, {});
}

std::vector<std::filesystem::path> ReplayShelf::Recent() const {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (StartsWith(name, kRecentPrefix) && it->path().extension() == kExtension) found.push_back(it->path());
    }
    // Names from RecentName sort by age, so descending order puts the newest first.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.filename() > b.filename(); });
    return found;
}

void ReplayShelf::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping alone does not end the loop; jobs still queued are written first.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so Drain cannot see an empty queue and an idle
        // worker in between.
        busy_ = true;
        lock.unlock();
        Keep(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void ReplayShelf::Keep(const Job& job) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return Forget("Cannot make the replay folder " + folder_.string() + ": " + error.message() + ".");
    std::string problem;
    if (!RecordingFile::Write(RecentName(folder_), job.recording, problem)) return Forget(problem + ".");
    Wrote();

    const std::vector<std::filesystem::path> recent = Recent();
    // The list is newest first, so with 21 files only index 20, the oldest, goes. Best files have
    // another prefix and are not in it.
    for (std::size_t i = kKept; i < recent.size(); ++i) std::filesystem::remove(recent[i], error);

    if (job.shelf.empty()) return;
    const std::filesystem::path best = folder_ / (kBestPrefix + job.shelf + kExtension);
    // A tie keeps the older best, and one without a score tally counts as 0. The comparison reads
    // the score from the file's finals, so those must agree with job.score.
    Recording kept;
    // A best that cannot be read any more is replaced.
    if (RecordingFile::Read(best, kept, problem) && Recording::Value(kept.finals, ReplayShelf::kScore, 0) >= job.score)
        return;
    if (!RecordingFile::Write(best, job.recording, problem)) return Forget(problem + ".");
    Wrote();
}

void ReplayShelf::Wrote() {
    std::lock_guard lock(mutex_);
    ++written_;
}

void ReplayShelf::Forget(const std::string& problem) {
    std::lock_guard lock(mutex_);
    problems_.push_back("The replay was not kept: " + problem);
}

}  // namespace crossing::platform
