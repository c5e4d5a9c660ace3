#include "engine/Routine.h"

#include <algorithm>
#include <string>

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
    RoutineHandle h = scheduler->Start(owner, std::move(child));
    return await_transform(h);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle started) {
    WaitSpec s;
    s.kind = WaitKind::Routine;
    s.routine = started.id;
    WaitAwaiter a{this, std::move(s)};
    a.ready = !scheduler->IsRunning(started);
    return a;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.h) e.h.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    h.promise().scheduler = this;
    h.promise().owner = owner;
    uint64_t id = nextId_++;
    entries_.push_back({id, h, owner});
    ++live_;
    // Run it up to its first wait, as the original engine did. The vector may grow
    // while it runs (it may start others), so find the entry again by id afterwards.
    // Indices stay valid until the next compaction, which never runs inside a resume.
    const std::size_t index = entries_.size() - 1;
    entries_[index].running = true;
    Entry copy = entries_[index];
    bool alive = Resume(copy);
    Entry& e = entries_[index];
    e.running = false;
    if (!alive || e.dead) Kill(e);
    return {id};
}

bool RoutineScheduler::Resume(Entry& e) {
    ++depth_;
    e.h.resume();
    --depth_;
    auto& p = e.h.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("Routine stopped by an exception: ") + ex.what());
        } catch (...) {
            Debug::LogError("Routine stopped by an exception");
        }
        return false;
    }
    return !e.h.done();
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

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead && !e.h) return;
    if (!e.dead) { e.dead = true; --live_; }
    if (e.running) return;  // destroyed once it suspends
    if (e.h) { e.h.destroy(); e.h = {}; }
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (Entry* e = Find(h.id)) Kill(*e);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner && !e.dead) Kill(e);
}

bool RoutineScheduler::Ready(Entry& e) {
    const WaitSpec& w = e.h.promise().wait;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledUntil: return scaledTime >= w.until;
        case WaitKind::RealUntil: return realTime >= w.until;
        case WaitKind::Until: return w.predicate && w.predicate();
        case WaitKind::While: return !(w.predicate && w.predicate());
        case WaitKind::Routine: return !IsRunning({w.routine});
    }
    return true;
}

void RoutineScheduler::Tick(double scaled, double real) {
    scaledTime = scaled;
    realTime = real;
    // Routines started during this tick wait for the next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].dead) continue;
        if (!Ready(entries_[i])) continue;
        entries_[i].running = true;
        Entry copy = entries_[i];
        bool alive = Resume(copy);  // may append entries: index i stays valid
        Entry& e = entries_[i];
        e.running = false;
        if (!alive || e.dead) Kill(e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth_ > 0) return;
    for (auto& e : entries_)
        if (e.dead && e.h && !e.running) { e.h.destroy(); e.h = {}; }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead && !e.h; }),
                   entries_.end());
}

}  // namespace eng
