// Timed actions and routines (C++ coroutines) run on the main thread between frames; no threads.
#pragma once

#include "engine/Coroutine.h"
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

// A routine: a function returning Routine may co_await WaitForSeconds, WaitForSecondsRealtime,
// NextFrame, WaitUntil or another Routine. Start it with StartRoutine.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        // What the routine waits for before it may continue.
        enum class Wait { None, GameTime, RealTime, Frame, Condition, Child } wait = Wait::None;
        double until = 0;                 // game or real time at which it continues
        long frame = 0;                   // frame after which it continues
        std::function<bool()> condition;  // continue once this is true
        std::shared_ptr<bool> childDone;  // continue once the child routine ended
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        const Component* owner = nullptr; // stopping the owner's routines stops this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept
        {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine()
    {
        if (handle_) handle_.destroy();
    }
    Handle Release()
    {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a routine runs it as a child and continues when it ends.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(coro::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

using RoutineId = int;

class Scheduler {
public:
    // Runs action once after seconds of game time (or real time), unless owner is destroyed first.
    static void After(float seconds, std::function<void()> action, const Component* owner = nullptr,
                      bool realTime = false);
    // Runs action every frame until it returns false or owner is destroyed.
    static void EveryFrame(std::function<bool()> action, const Component* owner = nullptr);

    // Starts a routine owned by owner; it runs at once up to its first wait.
    static RoutineId StartRoutine(const Component* owner, Routine routine);
    static void StopRoutine(RoutineId id);
    static void StopAllRoutines(const Component* owner);
    static bool IsRunning(RoutineId id);

    // Drops every timed action and routine of owner (its object is being destroyed).
    static void CancelOwner(const Component* owner);

    // Called by the engine once per frame after the per-frame hooks.
    static void Tick();
    // Forgets everything (a fresh app in the runner, tests).
    static void Clear();
    // Timed actions and routines still pending.
    static size_t PendingCount();

private:
    struct Timed {
        double until;
        bool realTime;
        std::function<void()> action;
        const Component* owner;
    };
    struct PerFrame {
        std::function<bool()> action;
        const Component* owner;
    };
    struct Running {
        RoutineId id;
        Routine::Handle handle;
        const Component* owner;
    };
    static bool Ready(const Routine::promise_type& p);
    static void Resume(Running& r);

    static inline std::vector<Timed> timed_;
    static inline std::vector<PerFrame> perFrame_;
    static inline std::vector<Running> routines_;
    static inline RoutineId lastId_ = 0;
};

// Shorthand used by components: StartRoutine(this, Fade()).
inline RoutineId StartRoutine(const Component* owner, Routine routine)
{
    return Scheduler::StartRoutine(owner, std::move(routine));
}

} // namespace engine
