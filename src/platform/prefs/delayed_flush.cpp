/*
 * A worker thread sleeps until a change is flagged, waits out the delay, then calls the flush with
 * mutex_ released.
 */
#include "platform/prefs/delayed_flush.h"

#include <utility>

namespace crossing::platform {

DelayedFlush::DelayedFlush(std::chrono::milliseconds delay, std::function<bool()> flush)
    : delay_(delay), flush_(std::move(flush)), thread_([this] { Run(); }) {}

DelayedFlush::~DelayedFlush() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DelayedFlush::Changed() {
    {
        const std::lock_guard lock(mutex_);
        changed_ = true;
    }
    wake_.notify_one();
}

void DelayedFlush::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return changed_ || stopping_; });
        // Only stopping cuts this wait short, so further changes neither extend the delay nor add
        // a flush.
        if (wake_.wait_for(lock, delay_, [this] { return stopping_; })) return;
        // Cleared before unlocking, so a change made while the flush runs gets another.
        changed_ = false;
        lock.unlock();
        const bool done = flush_();
        lock.lock();
        if (!done) changed_ = true;
    }
}

}  // namespace crossing::platform
