#pragma once
// Timed routines as C++20 coroutines. A routine belongs to a component and stops
// when that component is disabled or destroyed. Game code reads as the algorithm:
//
//   Routine CoTick() {
//       while (true) {
//           co_await WaitForSeconds(period);
//           Pay();
//       }
//   }
//   StartCoroutine(CoTick());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Component;
class RoutineScheduler;

struct WaitForSeconds { float seconds; explicit WaitForSeconds(float s) : seconds(s) {} };
struct WaitForSecondsRealtime { float seconds; explicit WaitForSecondsRealtime(float s) : seconds(s) {} };
struct NextFrame {};

// GCC 12 destroys an aggregate temporary written inside a co_await operand twice, and a
// lambda is one: a predicate written in place whose captures own something (a shared_ptr,
// a string) would be freed twice. Such a predicate is named first and passed by name:
//
//   auto loaded = [state] { return state->done; };
//   co_await WaitUntil(loaded);
//
// A predicate that captures by reference or plain values only may stay in place.
template <class F>
concept PredicateSafeInCoAwait = std::is_invocable_r_v<bool, std::remove_reference_t<F>&> &&
                                 (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

struct WaitUntil {
    std::function<bool()> predicate;
    template <class F>
        requires PredicateSafeInCoAwait<F>
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    template <class F>
        requires PredicateSafeInCoAwait<F>
    explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {}
};

// Handle of a started routine; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, NextFrame, ScaledUntil, RealUntil, Until, While, Routine };

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    bool ownsChild = false;  // `co_await Child()`: the child stops with the routine waiting for it
    double until = 0;
    std::function<bool()> predicate;
    uint64_t routine = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        promise_type* promise;
        WaitSpec spec;
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) noexcept { promise->wait = std::move(spec); }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitSpec wait;
        RoutineScheduler* scheduler = nullptr;
        Component* owner = nullptr;
        uint64_t id = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        WaitAwaiter await_transform(Routine child);        // runs the child, waits until it ends
        WaitAwaiter await_transform(RoutineHandle started);  // waits until that routine ends
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    void reset() { if (h_) { h_.destroy(); h_ = {}; } }
    Handle h_;
};

// Runs every routine of a world once per frame, after the components' updates.
// A routine resumes at most once per frame, and never in the frame it last ran in:
// started (or resumed) during a frame's updates, its next step is in the next frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts the routine at once (it runs until its first wait) and returns its handle.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    // Stops and frees every routine (world shutdown).
    void Clear();
    bool IsRunning(RoutineHandle h) const;
    // A new frame begins: waits started from now on measure from these clocks.
    // Tick without BeginFrame (a scheduler used on its own) begins the frame itself.
    void BeginFrame(double scaledTime, double realTime);
    void Tick(double scaledTime, double realTime);
    std::size_t Count() const { return live_; }

    double scaledTime = 0, realTime = 0;  // clocks as of the current frame

private:
    struct Entry {
        uint64_t id;
        Routine::Handle h;
        Component* owner;
        uint64_t waiter = 0;   // routine waiting for this one to end
        long long ranInFrame = 0;
        bool running = false;
        bool dead = false;
    };
    // Resumes the entry at `index` once; ends it when it finished, threw or was stopped.
    void Run(std::size_t index);
    bool Resume(Routine::Handle h);
    bool Ready(std::size_t index);
    // Calls the predicate of a wait-until or wait-while.
    bool Ask(std::size_t index);
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    void Kill(Entry& e);
    void Compact();
    friend struct Routine::promise_type;
    void SetWaiter(uint64_t routine, uint64_t waiter);

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    std::size_t live_ = 0;
    int depth_ = 0;
    long long frame_ = 0;
    bool frameBegun_ = false;
};

}  // namespace eng
