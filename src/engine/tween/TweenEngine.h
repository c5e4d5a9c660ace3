#pragma once
// The engine's tween engine: every move, fade, scale, shake and timed call of the
// game runs here, advanced once per frame by the frame loop.
//
// Tweens live in pooled slots addressed by generation-checked handles, so a handle
// kept after its tween ended (and its slot was reused) is harmless. Once the pool is
// warm, starting a tween allocates nothing: setters and callbacks are small-buffer
// callables and sequences link their children through the slots themselves.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"

namespace eng {

enum class LoopType : std::uint8_t {
    Restart,      // every loop runs start -> end
    Yoyo,         // odd loops run back from end to start
    Incremental,  // every loop continues from where the previous ended
};

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a tween
    constexpr bool operator==(const TweenId&) const = default;
};

using TweenCallback = InplaceFunction<void(), 48>;
using TweenSetter = InplaceFunction<void(const float*), 48>;
using TweenGetter = InplaceFunction<void(float*), 48>;

// How a value type is spread over the (up to four) floats a tween animates.
template <class T>
struct TweenValue;  // float, Vector2, Vector3, Color
template <>
struct TweenValue<float> {
    static constexpr int dims = 1;
    static void Write(float v, float* o) { o[0] = v; }
    static float Read(const float* p) { return p[0]; }
};
template <>
struct TweenValue<Vector2> {
    static constexpr int dims = 2;
    static void Write(Vector2 v, float* o) { o[0] = v.x, o[1] = v.y; }
    static Vector2 Read(const float* p) { return {p[0], p[1]}; }
};
template <>
struct TweenValue<Vector3> {
    static constexpr int dims = 3;
    static void Write(Vector3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
    static Vector3 Read(const float* p) { return {p[0], p[1], p[2]}; }
};
template <>
struct TweenValue<Color> {
    static constexpr int dims = 4;
    static void Write(Color v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
    static Color Read(const float* p) { return {p[0], p[1], p[2], p[3]}; }
};

class TweenEngine;
class Tween;
class Sequence;

// Engine pointer + id. Default-constructed or stale handles do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenEngine* engine, TweenId id) : engine_(engine), id_(id) {}
    TweenId Id() const { return id_; }
    TweenEngine* Engine() const { return engine_; }

protected:
    TweenEngine* engine_ = nullptr;
    TweenId id_{};
};

// The fluent options shared by tweens and sequences (each returns the handle itself).
template <class Self>
class TweenOptions : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease);
    Self& SetDelay(float seconds);
    Self& SetUpdate(bool realTime);  // true: unscaled clock, runs through pauses and slow motion
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 = forever
    Self& SetRelative(bool relative = true);  // the end value is an offset from the start value
    Self& From();                             // run from the given value to the current one
    Self& OnStart(TweenCallback fn);          // when it starts playing (after its delay)
    Self& OnUpdate(TweenCallback fn);         // after every step
    Self& OnComplete(TweenCallback fn);       // once, when it reaches its end (or is completed)
    Self& OnKill(TweenCallback fn);           // once, when it leaves the engine (also after completion)
    Self& SetTarget(const void* target);      // what KillTarget / IsTweening look for
    Self& SetLink(LifeToken guard);           // killed silently once the guarded object is destroyed
    Self& Pause();
    Self& Play();

    bool Kill(bool complete = false);
    bool Complete();
    bool IsActive() const;
    bool IsPlaying() const;  // active, not paused, and past its delay
    float Elapsed() const;   // seconds played since the delay ended, all loops included

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
public:
    using TweenOptions::TweenOptions;
};

// A timeline of tweens and callbacks; it is itself a tween (delay, loops, clock, kill).
// Tweens placed in it are driven by it alone and must not have started yet.
class Sequence : public TweenOptions<Sequence> {
public:
    using TweenOptions::TweenOptions;

    Sequence& Append(const TweenHandle& tween);           // at the current end
    Sequence& Join(const TweenHandle& tween);             // alongside the item added last
    Sequence& Insert(float time, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback fn);
    Sequence& InsertCallback(float time, TweenCallback fn);
    float Duration() const;  // one loop
    operator Tween() const { return Tween(engine_, id_); }
};

class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Grows the pool to hold at least n tweens without further allocation.
    void Reserve(std::size_t n);
    // Advances every running tween by its own clock. A tween started during the
    // tick (from a callback) first advances on the next tick.
    void Tick(float scaledDelta, float unscaledDelta);

    // Ease of tweens created from now on (shakes and punches keep Linear).
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }
    // Source of the shake seeds when a caller passes seed 0.
    void SetRandomSeed(std::uint32_t seed) { rng_ = seed ? seed : 1u; }

    // --- starting tweens -------------------------------------------------------------
    // Tween the value read by getter to end over duration, writing it through setter.
    // The start value is read when the tween starts playing (after its delay).
    template <class T, class G, class S>
    Tween To(G&& getter, S&& setter, T end, float duration) {
        float e[4]{};
        TweenValue<T>::Write(end, e);
        return StartValue(TweenValue<T>::dims, Getter<T>(std::forward<G>(getter)), Setter<T>(std::forward<S>(setter)), e,
                          duration);
    }
    // Euler angles in degrees: like To, but each axis turns the short way round (at most
    // 180 degrees) unless the tween is relative.
    template <class G, class S>
    Tween ToAngles(G&& getter, S&& setter, Vector3 end, float duration) {
        float e[4]{};
        TweenValue<Vector3>::Write(end, e);
        return StartValue(3, Getter<Vector3>(std::forward<G>(getter)), Setter<Vector3>(std::forward<S>(setter)), e,
                          duration, true);
    }
    // A plain number from `from` to `to`, handed to onUpdate(float) at every step.
    template <class F>
    Tween Float(float from, float to, float duration, F&& onUpdate) {
        return StartFixed(from, to, duration, Setter<float>(std::forward<F>(onUpdate)));
    }
    Tween DelayedCall(float delay, TweenCallback fn);
    Sequence CreateSequence();

    // Decaying random offsets around the start value; returns exactly to it. vibrato is
    // the number of direction changes per second, randomness (0..180 degrees) how far
    // each direction may turn from the opposite of the previous one. seed 0 draws one
    // from the engine's random source.
    template <class T, class G, class S>
    Tween Shake(G&& getter, S&& setter, float duration, T strength, int vibrato = 10, float randomness = 90.f,
                bool fadeOut = true, std::uint32_t seed = 0) {
        float s[4]{};
        TweenValue<T>::Write(strength, s);
        return StartShake(TweenValue<T>::dims, Getter<T>(std::forward<G>(getter)), Setter<T>(std::forward<S>(setter)),
                          duration, s, vibrato, randomness, fadeOut, seed);
    }
    // A decaying oscillation that first swings by `punch` and comes back to the start;
    // elasticity (0..1) is how far the swings back pass beyond the start.
    template <class T, class G, class S>
    Tween Punch(G&& getter, S&& setter, T punch, float duration, int vibrato = 10, float elasticity = 1.f) {
        float p[4]{};
        TweenValue<T>::Write(punch, p);
        return StartPunch(TweenValue<T>::dims, Getter<T>(std::forward<G>(getter)), Setter<T>(std::forward<S>(setter)),
                          p, duration, vibrato, elasticity);
    }
    // Moves to end while jumping numJumps arcs of height jumpPower (on y).
    template <class T, class G, class S>
    Tween Jump(G&& getter, S&& setter, T end, float jumpPower, int numJumps, float duration) {
        static_assert(TweenValue<T>::dims >= 2, "a jump needs a y axis");
        float e[4]{};
        TweenValue<T>::Write(end, e);
        return StartJump(TweenValue<T>::dims, Getter<T>(std::forward<G>(getter)), Setter<T>(std::forward<S>(setter)), e,
                         jumpPower, numJumps, duration);
    }

    // --- control ---------------------------------------------------------------------
    // Kills a tween; with complete, it first jumps to its end and fires OnComplete.
    bool Kill(TweenId id, bool complete = false);
    bool Complete(TweenId id);
    // Tweens whose target is `target` (tweens inside sequences are driven by their sequence).
    int KillTarget(const void* target, bool complete = false);
    int CompleteTarget(const void* target);
    bool IsTweening(const void* target) const;
    // Kills the tweens running at the time of the call.
    void KillAll(bool complete = false);
    bool IsActive(TweenId id) const;
    // Tweens running on their own (a sequence counts once, with its children).
    int ActiveCount() const { return liveTop_; }
    std::size_t Capacity() const { return pages_.size() * kPageSize; }

private:
    template <class>
    friend class TweenOptions;
    friend class Sequence;

    struct Hot;
    struct Cold;
    struct Page;
    static constexpr std::uint32_t kPageShift = 8;
    static constexpr std::uint32_t kPageSize = 1u << kPageShift;
    static constexpr std::uint32_t kPageMask = kPageSize - 1;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    template <class T, class G>
    static TweenGetter Getter(G&& g) {
        return [g = std::forward<G>(g)](float* out) mutable { TweenValue<T>::Write(g(), out); };
    }
    template <class T, class S>
    static TweenSetter Setter(S&& s) {
        return [s = std::forward<S>(s)](const float* v) mutable { s(TweenValue<T>::Read(v)); };
    }

    Tween StartValue(int dims, TweenGetter getter, TweenSetter setter, const float* end, float duration,
                     bool angles = false);
    Tween StartFixed(float from, float to, float duration, TweenSetter setter);
    Tween StartShake(int dims, TweenGetter getter, TweenSetter setter, float duration, const float* strength,
                     int vibrato, float randomness, bool fadeOut, std::uint32_t seed);
    Tween StartPunch(int dims, TweenGetter getter, TweenSetter setter, const float* punch, float duration, int vibrato,
                     float elasticity);
    Tween StartJump(int dims, TweenGetter getter, TweenSetter setter, const float* end, float power, int jumps,
                    float duration);

    Hot& H(std::uint32_t i) const;
    Cold& C(std::uint32_t i) const;
    bool Resolve(TweenId id, std::uint32_t& index) const;
    bool Alive(std::uint32_t i, std::uint32_t generation) const;
    std::uint32_t Alloc(std::uint8_t kind);
    void AddPage();
    void Compact();
    std::uint32_t NextSeed();

    void StartPlaying(std::uint32_t i);
    void Capture(std::uint32_t i);
    void Render(std::uint32_t i);
    void RenderValue(Hot& h);
    void RenderShake(Hot& h);
    void RenderPunch(Hot& h);
    void RenderJump(Hot& h);
    void Advance(std::uint32_t i, double dt);
    bool CompleteIndex(std::uint32_t i);
    void Finish(std::uint32_t i);
    void Die(std::uint32_t i, bool fireKill);
    void ApplyFrom(std::uint32_t i);

    // Sequences
    bool SeqAdd(std::uint32_t seq, std::uint32_t child, double time, bool atEnd, bool join);
    void SeqAddCallback(std::uint32_t seq, double time, TweenCallback fn, bool atEnd);
    void SeqPrepend(std::uint32_t seq, double seconds);
    void SeqGoto(std::uint32_t seq);
    void SeqRun(std::uint32_t seq, std::uint32_t gen, double from, double to);
    void SeqDrive(std::uint32_t child, double pos, bool forward);
    void Rewind(std::uint32_t i);
    void Unlink(std::uint32_t child);

    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::uint32_t> free_;     // slots ready for reuse
    std::vector<std::uint32_t> dead_;     // slots that died since the last compaction
    std::vector<std::uint32_t> active_;   // top-level tweens in start order
    std::vector<std::uint32_t> scratch_;  // reused by Compact
    std::uint32_t slotCount_ = 0;         // slots ever handed out (high-water mark)
    int liveTop_ = 0;
    int busy_ = 0;                        // > 0 while a tick or a callback runs: no slot is freed then
    bool ticking_ = false;
    bool needCompact_ = false;
    Ease defaultEase_ = Ease::OutQuad;
    std::uint32_t rng_ = 0x2545F491u;
};

}  // namespace eng
