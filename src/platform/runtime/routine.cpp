/*
 * Drives the coroutines of a scene: Start takes over a routine's handle and runs it to its first
 * wait, and ResumeDue continues those whose wait has ended. A coroutine cannot be destroyed while
 * it is running, so End puts such a stop off until Resume gets control back. Ended entries keep
 * their place with an empty handle until Compact, called at depth_ 0, so indexes in use stay
 * valid.
 */
#include "platform/runtime/routine.h"

#include <algorithm>

namespace crossing::platform {

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_)
        if (entry.handle) entry.handle.destroy();
}

void RoutineScheduler::Start(const Behaviour& owner, std::string name, Routine routine) {
    Routine::Handle handle = routine.Release();
    // Wait reads the clock through the promise, so it must be set before the first resume.
    handle.promise().clock = clock_;
    entries_.push_back({handle, &owner, std::move(name)});
    Resume(entries_.size() - 1);
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Resume(std::size_t index) {
    Routine::Handle handle = entries_[index].handle;
    ++depth_;
    resuming_.push_back(handle);
    handle.resume();
    // Popped before End below, which would otherwise put the stop off again.
    resuming_.pop_back();
    --depth_;
    // entries_ may have grown while the routine ran: look the entry up again.
    Entry& entry = entries_[index];
    if (!entry.handle) return;
    auto stop = std::find(stopWhenSuspended_.begin(), stopWhenSuspended_.end(), handle);
    if (stop != stopWhenSuspended_.end()) {
        stopWhenSuspended_.erase(stop);
        End(entry);
    } else if (handle.done()) {
        End(entry);
    }
}

void RoutineScheduler::End(Entry& entry) {
    if (std::find(resuming_.begin(), resuming_.end(), entry.handle) != resuming_.end()) {
        stopWhenSuspended_.push_back(entry.handle);
        return;
    }
    entry.handle.destroy();
    entry.handle = {};
}

void RoutineScheduler::Stop(const Behaviour& owner, const std::string& name) {
    for (auto& entry : entries_)
        if (entry.handle && entry.owner == &owner && entry.name == name) End(entry);
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& entry : entries_)
        if (entry.handle && entry.owner == &owner) End(entry);
    if (depth_ == 0) Compact();
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this pass have already run to their first wait and are left for the
    // next call.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (entry.handle && entry.handle.promise().resumeAt <= clock_->time) Resume(i);
    }
    if (depth_ == 0) Compact();
}

// A routine waiting to be stopped no longer counts, though its handle is still there.
int RoutineScheduler::Running(const Behaviour& owner, const std::string& name) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.handle && e.owner == &owner && e.name == name &&
               std::find(stopWhenSuspended_.begin(), stopWhenSuspended_.end(), e.handle) == stopWhenSuspended_.end();
    }));
}

void RoutineScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

}  // namespace crossing::platform
