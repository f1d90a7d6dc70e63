#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/coroutine.h"
#include "platform/runtime/time.h"

namespace crossing::platform {

class Behaviour;

// A delayed routine: a coroutine that waits on scaled game time with `co_await Wait(s)`.
// It does nothing until a scheduler starts it.
class Routine {
public:
    struct promise_type {
        const Time* clock = nullptr;
        double resumeAt = 0.0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Suspends the routine for that many seconds of scaled game time (0 waits for the next frame).
struct Wait {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().resumeAt = handle.promise().clock->time + seconds;
    }
    void await_resume() const noexcept {}
};

// Runs the routines of one scene: they resume in the order they were started, once the
// scaled clock reaches their wait's end; stopping one ends it without running further.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& clock) : clock_(&clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine until its first wait before returning.
    void Start(const Behaviour& owner, std::string name, Routine routine);
    void Stop(const Behaviour& owner, const std::string& name);
    void StopAll(const Behaviour& owner);
    void ResumeDue();
    int Running(const Behaviour& owner, const std::string& name) const;

private:
    struct Entry {
        Routine::Handle handle;
        const Behaviour* owner = nullptr;
        std::string name;
    };

    void Resume(std::size_t index);
    void End(Entry& entry);
    void Compact();

    const Time* clock_;
    std::vector<Entry> entries_;
    // Handles being resumed right now (a routine may start another): they are ended
    // only once they suspend again.
    std::vector<Routine::Handle> resuming_;
    std::vector<Routine::Handle> stopWhenSuspended_;
    int depth_ = 0;
};

}  // namespace crossing::platform
