// Timed actions, per-frame routines and coroutine routines, checked once per frame.
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

// Runs delayed actions, per-frame actions and coroutines from one call, Tick, over three shared
// lists. A coroutine that waits notes the kind of wait and its limit in its promise and suspends;
// Tick tests this with Ready and continues it through Resume. Stopping or cancelling leaves an
// emptied entry in place for Tick to erase after its loop, so positions hold while a loop runs. An
// awaited child becomes an entry of its own, and the parent watches its done flag, which is shared
// and so outlives the child's frame.
void Routine::await_suspend(coro::coroutine_handle<promise_type> parent)
{
    auto& p = parent.promise();
    p.wait = promise_type::Wait::Child;
    p.childDone = handle_.promise().done;
    // The child runs under the scheduler as its own routine; the parent waits for it to end.
    Scheduler::StartRoutine(p.owner, std::move(*this));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const
{
    h.promise().wait = Routine::promise_type::Wait::GameTime;
    // The limit is a point in time: 0.5 seconds asked for at 10 gives 10.5.
    h.promise().until = Time::GameTime() + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const
{
    h.promise().wait = Routine::promise_type::Wait::RealTime;
    h.promise().until = Time::RealtimeSinceStartup() + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const
{
    h.promise().wait = Routine::promise_type::Wait::Frame;
    // Ready needs a higher frame number, so a wait begun in frame 7 ends in frame 8 at the
    // earliest, even if Tick comes later in 7.
    h.promise().frame = Time::FrameCount();
}
void WaitUntil::await_suspend(Routine::Handle h) const
{
    h.promise().wait = Routine::promise_type::Wait::Condition;
    h.promise().condition = condition;
}

void Scheduler::After(float seconds, std::function<void()> action, const Component* owner, bool realTime)
{
    double now = realTime ? Time::RealtimeSinceStartup() : Time::GameTime();
    timed_.push_back({now + seconds, realTime, std::move(action), owner});
}

void Scheduler::EveryFrame(std::function<bool()> action, const Component* owner)
{
    perFrame_.push_back({std::move(action), owner});
}

RoutineId Scheduler::StartRoutine(const Component* owner, Routine routine)
{
    Routine::Handle h = routine.Release();
    // Ids start at 1, so 0 can stand for an empty routine.
    if (!h) return 0;
    RoutineId id = ++lastId_;
    h.promise().owner = owner;
    routines_.push_back({id, h, owner});
    // A routine runs at once up to its first wait. Resume by id: the list may grow meanwhile.
    for (auto& r : routines_)
        if (r.id == id) {
            Resume(r);
            // The resumed routine may have started others and moved the list's storage, so the
            // loop must not take another step.
            break;
        }
    return id;
}

void Scheduler::Resume(Running& r)
{
    // The handle is copied first, since r may dangle once the routine runs and adds to routines_.
    Routine::Handle h = r.handle;
    h.promise().wait = Routine::promise_type::Wait::None;
    h.resume();
}

bool Scheduler::Ready(const Routine::promise_type& p)
{
    using W = Routine::promise_type::Wait;
    switch (p.wait) {
    case W::None: return true;
    // The small tolerance keeps rounding in the sum from costing one more frame.
    case W::GameTime: return Time::GameTime() >= p.until - 1e-9;
    case W::RealTime: return Time::RealtimeSinceStartup() >= p.until - 1e-9;
    case W::Frame: return Time::FrameCount() > p.frame;
    case W::Condition: return p.condition();
    case W::Child: return *p.childDone;
    }
    return true;
}

void Scheduler::StopRoutine(RoutineId id)
{
    for (auto& r : routines_)
        if (r.id == id && r.handle) {
            r.handle.destroy();
            r.handle = nullptr;
        }
}

void Scheduler::StopAllRoutines(const Component* owner)
{
    for (auto& r : routines_)
        if (r.owner == owner && r.handle) {
            r.handle.destroy();
            r.handle = nullptr;
        }
}

bool Scheduler::IsRunning(RoutineId id)
{
    return std::any_of(routines_.begin(), routines_.end(),
                       [id](const Running& r) { return r.id == id && r.handle && !r.handle.done(); });
}

void Scheduler::CancelOwner(const Component* owner)
{
    // Ownerless entries hold null, so without this test a null owner would cancel all of them.
    if (!owner) return;
    for (auto& t : timed_)
        if (t.owner == owner) t.action = nullptr;
    for (auto& f : perFrame_)
        if (f.owner == owner) f.action = nullptr;
    StopAllRoutines(owner);
}

namespace {
// An owner whose object is being destroyed runs nothing more, even before it is freed.
bool OwnerGone(const Component* owner)
{
    // This reads through owner, so a component with entries here must go through CancelOwner
    // before it is freed.
    return owner && owner->gameObject() && owner->gameObject()->IsDestroyed();
}
} // namespace

void Scheduler::Tick()
{
    // Actions may schedule more actions; those wait for their own time.
    for (size_t i = 0; i < timed_.size(); ++i) {
        auto& t = timed_[i];
        if (!t.action) continue;
        if (OwnerGone(t.owner)) {
            t.action = nullptr;
            continue;
        }
        double now = t.realTime ? Time::RealtimeSinceStartup() : Time::GameTime();
        if (now >= t.until - 1e-9) {
            // Taken out before the call, as the action may call After and move the storage t
            // refers to; t is not used afterwards.
            auto action = std::move(t.action);
            t.action = nullptr;
            action();
        }
    }
    std::erase_if(timed_, [](const Timed& t) { return !t.action; });

    // Fixed before the loop, so an action added by another one first runs in the next Tick.
    size_t frameCount = perFrame_.size();
    for (size_t i = 0; i < frameCount; ++i) {
        if (!perFrame_[i].action) continue;
        if (OwnerGone(perFrame_[i].owner)) {
            perFrame_[i].action = nullptr;
            continue;
        }
        auto action = perFrame_[i].action;
        if (!action()) perFrame_[i].action = nullptr;
    }
    std::erase_if(perFrame_, [](const PerFrame& f) { return !f.action; });

    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineId id = routines_[i].id;
        Routine::Handle h = routines_[i].handle;
        if (!h || h.done()) continue;
        if (OwnerGone(routines_[i].owner)) continue;
        if (!Ready(h.promise())) continue;
        // Resume gets a copy because the routine may start others and so move the list.
        Running copy = routines_[i];
        (void)id;
        Resume(copy);
    }
    std::erase_if(routines_, [](Running& r) {
        if (r.handle && r.handle.done()) {
            // A finished coroutine stays suspended at its end, so its frame has to be freed here.
            r.handle.destroy();
            r.handle = nullptr;
        }
        return !r.handle;
    });
}

void Scheduler::Clear()
{
    timed_.clear();
    perFrame_.clear();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    // lastId_ keeps counting, so an id from before can't match a later routine.
    routines_.clear();
}

size_t Scheduler::PendingCount() { return timed_.size() + perFrame_.size() + routines_.size(); }

} // namespace engine
