#include "engine/Routine.h"

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"

namespace eng {

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    WaitSpec s;
    s.kind = WaitKind::ScaledUntil;
    s.until = scheduler->scaledTime + w.seconds;
    return {this, std::move(s)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    WaitSpec s;
    s.kind = WaitKind::RealUntil;
    s.until = scheduler->realTime + w.seconds;
    return {this, std::move(s)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    WaitSpec s;
    s.kind = WaitKind::NextFrame;
    return {this, std::move(s)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    WaitSpec s;
    s.kind = WaitKind::Until;
    s.predicate = std::move(w.predicate);
    return {this, std::move(s)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    WaitSpec s;
    s.kind = WaitKind::While;
    s.predicate = std::move(w.predicate);
    return {this, std::move(s)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Routine child) {
    if (!scheduler->IsRunning({id})) {
        // Stopped while it ran on (its object was hidden, say): start nothing more,
        // just suspend so that it can be freed.
        return await_transform(NextFrame{});
    }
    RoutineHandle h = scheduler->Start(owner, std::move(child));
    WaitAwaiter a = await_transform(h);
    a.spec.ownsChild = true;
    return a;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle started) {
    WaitSpec s;
    s.kind = WaitKind::Routine;
    s.routine = started.id;
    WaitAwaiter a{this, std::move(s)};
    a.ready = !scheduler->IsRunning(started);
    if (!a.ready) scheduler->SetWaiter(started.id, id);
    return a;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        e.running = false;
        Kill(e);
    }
    entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    // Many starts and stops between two frames (outside any routine) leave dead entries behind.
    if (depth_ == 0 && entries_.size() > 2 * live_ + 64) Compact();
    uint64_t id = nextId_++;
    h.promise().scheduler = this;
    h.promise().owner = owner;
    h.promise().id = id;
    entries_.push_back({id, h, owner});
    ++live_;
    if (owner) {
        ++owner->routineCount_;
        owner->scheduler_ = this;
    }
    // Run it up to its first wait at once, so what it does before waiting is done when
    // StartCoroutine returns.
    Run(entries_.size() - 1);
    return {id};
}

void RoutineScheduler::Run(std::size_t index) {
    // The vector may grow while the routine runs (it may start others), so the entry
    // is looked up again by index afterwards; compaction never runs inside a resume.
    entries_[index].running = true;
    entries_[index].ranInFrame = frame_;
    bool alive = Resume(entries_[index].h);
    Entry& e = entries_[index];
    e.running = false;
    if (alive && !e.dead) return;
    const uint64_t finished = e.id;
    const uint64_t waiter = e.waiter;
    Kill(e);
    // Whoever waits for it goes on in this same frame, as a nested call would.
    if (!waiter) return;
    Entry* w = Find(waiter);
    if (!w || w->dead || w->running || w->ranInFrame == frame_) return;
    const WaitSpec& spec = w->h.promise().wait;
    if (spec.kind != WaitKind::Routine || spec.routine != finished) return;
    Run(static_cast<std::size_t>(w - entries_.data()));
}

bool RoutineScheduler::Resume(Routine::Handle h) {
    ++depth_;
    h.resume();
    --depth_;
    auto& p = h.promise();
    if (p.error) {
        std::exception_ptr error = std::exchange(p.error, nullptr);
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("Routine stopped by an exception: ") + ex.what());
        } catch (...) {
            Debug::LogError("Routine stopped by an exception");
        }
        return false;
    }
    return !h.done();
}

// Entries stay sorted by id: they are appended in id order and compaction keeps the order.
RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    const Entry* e = Find(h.id);
    return e && !e->dead;
}

void RoutineScheduler::SetWaiter(uint64_t routine, uint64_t waiter) {
    if (Entry* e = Find(routine)) e->waiter = waiter;
}

void RoutineScheduler::Kill(Entry& e) {
    if (!e.dead) {
        e.dead = true;
        --live_;
        if (e.owner) --e.owner->routineCount_;
        // A child started by `co_await Child()` is part of this routine and goes with it.
        if (e.h && !e.running) {
            const WaitSpec& w = e.h.promise().wait;
            if (w.kind == WaitKind::Routine && w.ownsChild) Stop({w.routine});
        }
    }
    if (e.running) return;  // destroyed once it suspends
    if (e.h) {
        e.h.destroy();
        e.h = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (Entry* e = Find(h.id)) Kill(*e);
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (owner && owner->routineCount_ == 0) return;
    for (auto& e : entries_)
        if (e.owner == owner && !e.dead) Kill(e);
}

bool RoutineScheduler::Ready(std::size_t index) {
    const WaitSpec& w = entries_[index].h.promise().wait;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledUntil: return scaledTime >= w.until;
        case WaitKind::RealUntil: return realTime >= w.until;
        case WaitKind::Until: return Ask(index);
        case WaitKind::While: return !Ask(index);
        case WaitKind::Routine: return !IsRunning({w.routine});
    }
    return true;
}

bool RoutineScheduler::Ask(std::size_t index) {
    const std::function<bool()>& predicate = entries_[index].h.promise().wait.predicate;
    if (!predicate) return false;
    // The predicate is game code: it may hide or destroy the routine's owner, or start and
    // stop routines. The routine's frame holds the predicate, so it is only marked stopped
    // meanwhile and freed once the call has returned, and the table is not compacted under
    // the frame loop's feet.
    entries_[index].running = true;
    ++depth_;
    const bool answer = predicate();
    --depth_;
    Entry& e = entries_[index];  // the table may have grown meanwhile
    e.running = false;
    if (!e.dead) return answer;
    Kill(e);
    return false;
}

void RoutineScheduler::BeginFrame(double scaled, double real) {
    ++frame_;
    frameBegun_ = true;
    scaledTime = scaled;
    realTime = real;
}

void RoutineScheduler::Tick(double scaled, double real) {
    if (!frameBegun_) ++frame_;
    frameBegun_ = false;
    scaledTime = scaled;
    realTime = real;
    // Routines started during this tick sit past `n` and wait for the next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        if (e.dead || e.ranInFrame == frame_ || !Ready(i)) continue;
        Run(i);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth_ > 0) return;
    for (auto& e : entries_)
        if (e.dead && e.h && !e.running) {
            e.h.destroy();
            e.h = {};
        }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead && !e.h; }),
                   entries_.end());
}

}  // namespace eng
