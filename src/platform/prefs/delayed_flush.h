#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace crossing::platform {

// Runs a flush on a thread of its own a short delay after each change, so a change is
// permanent within the delay and the frame that made it never waits for the disk. Changes
// within the delay share one flush. A flush that leaves work undone (the file busy, the disk
// full) is tried again after another delay.
class DelayedFlush {
public:
    // flush answers true once nothing is left to write.
    DelayedFlush(std::chrono::milliseconds delay, std::function<bool()> flush);
    // Stops the thread; a flush under way ends first. Nothing more is flushed.
    ~DelayedFlush();
    DelayedFlush(const DelayedFlush&) = delete;
    DelayedFlush& operator=(const DelayedFlush&) = delete;

    // Something changed: a flush follows within the delay.
    void Changed();

private:
    void Run();

    std::chrono::milliseconds delay_;
    std::function<bool()> flush_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool changed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace crossing::platform
