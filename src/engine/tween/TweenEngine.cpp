/*
 * Plays tweens kept in pooled, paged slots and addressed by index plus generation, so a handle to
 * a finished tween simply stops resolving. The Start methods fill a slot through Alloc; Tick walks
 * active_, and Advance counts the delay, captures start values, renders through the setter and
 * hands over to Finish and Die. Sequences take their children out of that walk and drive them from
 * their own play head in SeqGoto. User callbacks may start or kill tweens, so they run under a
 * Busy count and slots are checked again afterwards; Compact reclaims dead slots later.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace eng {
namespace {

// kCallback has no duration and renders nothing; its function sits in onComplete.
enum Kind : std::uint8_t { kValue, kShake, kPunch, kJump, kSequence, kCallback };
// kWaiting lasts until the delay has passed. kDead slots keep their closures and links until
// Compact turns them into kFree, because a callback of that very tween may still be running.
enum State : std::uint8_t { kFree, kWaiting, kPlaying, kDead };
enum Flag : std::uint16_t {
    kPaused = 1 << 0,
    kRealTime = 1 << 1,
    kRelative = 1 << 2,
    kStarted = 1 << 3,     // OnStart fired and start values read
    kCaptured = 1 << 4,    // start/change are final (read, given, or set by From)
    kCompleting = 1 << 5,  // inside its own OnComplete
    kHasUpdate = 1 << 6,
    kOwned = 1 << 7,       // driven by a sequence
    kFadeOut = 1 << 8,
    kAngles = 1 << 9,  // euler angles: take the short way round
};

// Counts nested stretches in which user code may run. While the count is above zero Compact
// refuses to work, so slot indices, closures and sibling links stay readable.
struct Busy {
    int& n;
    explicit Busy(int& c) : n(c) { ++n; }
    ~Busy() { --n; }
};

void Error(const std::string& text) { Debug::LogError("[Tween] " + text); }

// A hash instead of a generator with state: the same seed and j give the same number, so a shake
// looks the same however often or in whatever order its key points are evaluated. The top 24 bits
// fit a float exactly, and the result lies in [0, 1).
float Rand01(std::uint32_t seed, std::uint32_t j) {
    std::uint32_t x = seed ^ (j * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) * (1.f / 16777216.f);
}

// Smoothstep: zero slope at 0 and 1, so motion through successive key points has no kinks.
float Smooth(float f) { return f * f * (3.f - 2.f * f); }

bool IsLive(std::uint8_t state) { return state == kWaiting || state == kPlaying; }

template <class HotT>
void SetDuration(HotT& h, float d) {
    h.duration = d > 0.f ? d : 0.f;
    h.invDuration = h.duration > 0.f ? 1.f / h.duration : 0.f;
}

}  // namespace

// Per-slot state read every frame, in the order a running tween reads it: the setter,
// then its clock and values (three cache lines in all).
struct alignas(64) TweenEngine::Hot {
    TweenSetter setter;
    // A double, because an endless tween keeps adding small frame steps to it.
    double elapsed = 0;                   // seconds played since the delay ended
    double loopStart = 0;                 // start of the loop `elapsed` was last found in
    float duration = 0;
    float invDuration = 0;                // 1 / duration (0 for 0): no division per frame
    float start[4]{};
    float change[4]{};                    // end - start; strength of a shake, vector of a punch
    std::int32_t loops = 1;               // -1 = forever
    std::uint16_t flags = 0;
    std::uint8_t state = kFree;
    std::uint8_t kind = kValue;
    double loopIndex = 0;                 // the loop starting at loopStart
    std::uint32_t generation = 1;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    std::uint8_t dims = 1;
    // An empty token means no guard; a token whose ptr has become null means the linked object is
    // gone.
    LifeToken guard;
    float delay = 0, delayElapsed = 0;
    float p0 = 0, p1 = 0;                 // shake randomness | punch elasticity | jump power
    std::int32_t count = 0;               // shake/punch key points | jumps
    std::uint32_t seed = 0;
    const void* target = nullptr;
};

struct TweenEngine::Cold {
    TweenGetter getter;
    TweenCallback onStart, onUpdate, onComplete, onKill;
    float end[4]{};  // as given; start + end or end - start once the start is read
    // As a sequence: children in insertion order and the play head of the last step.
    std::uint32_t first = kNone, last = kNone;
    // Where Join places its item: the start of the item last added, or of the last appended
    // interval.
    double lastInsert = 0;
    double prevLoop = 0;
    double prevTime = -1;  // -1: before the first item of the loop
    // As a child of a sequence.
    std::uint32_t parent = kNone, next = kNone, prev = kNone;
    // Place and length on the parent's time line, and the position last driven to. The length
    // includes the child's delay and loops; a position of -1 means not driven in this loop.
    double seqStart = 0, seqLen = 0, seqPos = -1;
    bool reached = false;
};

struct TweenEngine::Page {
    Hot hot[kPageSize];
    Cold cold[kPageSize];
};

TweenEngine::TweenEngine() = default;
// Defaulted here and not in the header because destroying the pages needs the complete Page type.
TweenEngine::~TweenEngine() = default;

// The high bits of the index pick the page and the low bits the slot. Pages are separate heap
// blocks, so a Hot& or Cold& stays valid when a callback starts tweens and the pool grows.
TweenEngine::Hot& TweenEngine::H(std::uint32_t i) const { return pages_[i >> kPageShift]->hot[i & kPageMask]; }
TweenEngine::Cold& TweenEngine::C(std::uint32_t i) const { return pages_[i >> kPageShift]->cold[i & kPageMask]; }

bool TweenEngine::Resolve(TweenId id, std::uint32_t& index) const {
    // Generation 0 marks a handle to nothing; Die skips that number when the counter wraps.
    if (id.generation == 0 || id.index >= slotCount_) return false;
    const Hot& h = H(id.index);
    if (h.generation != id.generation || !IsLive(h.state)) return false;
    index = id.index;
    return true;
}

// The check to repeat after user code has run: a callback may have killed the tween, which changes
// its generation at once.
bool TweenEngine::Alive(std::uint32_t i, std::uint32_t generation) const {
    const Hot& h = H(i);
    return h.generation == generation && IsLive(h.state);
}

bool TweenEngine::IsActive(TweenId id) const {
    std::uint32_t i;
    return Resolve(id, i);
}

void TweenEngine::AddPage() {
    pages_.push_back(std::make_unique<Page>());
    // Grow the bookkeeping with the pool so that a warm pool never reallocates.
    const std::size_t cap = Capacity();
    active_.reserve(cap);
    free_.reserve(cap);
    dead_.reserve(cap);
    scratch_.reserve(cap);
}

void TweenEngine::Reserve(std::size_t n) {
    while (Capacity() < n) AddPage();
}

// Xorshift: a nonzero state never becomes zero, which matters because StartShake reads a seed of 0
// as "choose one".
std::uint32_t TweenEngine::NextSeed() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_;
}

std::uint32_t TweenEngine::Alloc(std::uint8_t kind) {
    // Reclaims dead slots before growing the pool, but not while callbacks are on the stack.
    if (free_.empty() && !dead_.empty() && busy_ == 0) Compact();
    std::uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        if (slotCount_ == Capacity()) AddPage();
        i = slotCount_++;
    }
    // The generation is left as it is, so handles to the slot's former tween stay stale. Closures
    // and guard need no reset here, as Compact cleared them.
    Hot& h = H(i);
    h.elapsed = h.loopStart = h.loopIndex = 0;
    h.delay = h.delayElapsed = 0;
    SetDuration(h, 0);
    h.loops = 1;
    std::fill(std::begin(h.start), std::end(h.start), 0.f);
    std::fill(std::begin(h.change), std::end(h.change), 0.f);
    h.flags = 0;
    h.state = kWaiting;
    h.kind = kind;
    // The default ease applies to plain values and jumps; shakes, punches, sequences and callbacks
    // start out Linear.
    h.ease = (kind == kValue || kind == kJump) ? defaultEase_ : Ease::Linear;
    h.loopType = LoopType::Restart;
    h.dims = 1;
    h.p0 = h.p1 = 0;
    h.count = 0;
    h.seed = 0;
    h.target = nullptr;
    Cold& c = C(i);
    std::fill(std::begin(c.end), std::end(c.end), 0.f);
    c.first = c.last = kNone;
    c.lastInsert = 0;
    c.prevLoop = 0;
    c.prevTime = -1;
    c.parent = c.next = c.prev = kNone;
    c.seqStart = c.seqLen = 0;
    c.seqPos = -1;
    c.reached = false;
    active_.push_back(i);
    // Counts live tweens that are not owned by a sequence; SeqAdd and Die take it down again.
    ++liveTop_;
    return i;
}

void TweenEngine::Compact() {
    if (busy_ > 0) return;
    Busy busy(busy_);  // freeing a capture may run arbitrary destructors
    // Cleared before any closure is destroyed: a destructor that kills a tween sets it again, and
    // that request must survive.
    needCompact_ = false;
    // Dead indices have to leave the list before their slots reach free_, otherwise a reused slot
    // would be listed twice and ticked twice a frame. Owned children go too, since their sequence
    // drives them.
    std::erase_if(active_, [this](std::uint32_t i) {
        const Hot& h = H(i);
        return !IsLive(h.state) || (h.flags & kOwned);
    });
    // Works on a swapped-out list, because a destructor may kill tweens and push onto dead_ during
    // the loop.
    scratch_.swap(dead_);
    for (std::uint32_t i : scratch_) {
        Hot& h = H(i);
        Cold& c = C(i);
        h.setter.reset();
        h.guard.reset();
        c.getter.reset();
        c.onStart.reset();
        c.onUpdate.reset();
        c.onComplete.reset();
        c.onKill.reset();
        // The slot is offered for reuse only after its closures are gone, so a tween started by
        // one of their destructors cannot land in a half-cleared slot.
        h.state = kFree;
        free_.push_back(i);
    }
    scratch_.clear();
}

// --- starting -------------------------------------------------------------------------

Tween TweenEngine::StartValue(int dims, TweenGetter getter, TweenSetter setter, const float* end, float duration,
                              bool angles) {
    // Nothing is read yet: the getter waits until the delay is over, so the tween begins from the
    // value held at that moment. Lanes beyond dims keep an end of 0.
    const std::uint32_t i = Alloc(kValue);
    Hot& h = H(i);
    Cold& c = C(i);
    if (angles) h.flags |= kAngles;
    h.dims = static_cast<std::uint8_t>(dims);
    SetDuration(h, duration);
    h.setter = std::move(setter);
    c.getter = std::move(getter);
    std::copy(end, end + dims, c.end);
    return Tween(this, {i, h.generation});
}

Tween TweenEngine::StartFixed(float from, float to, float duration, TweenSetter setter) {
    const std::uint32_t i = Alloc(kValue);
    Hot& h = H(i);
    h.dims = 1;
    SetDuration(h, duration);
    h.start[0] = from;
    h.change[0] = to - from;
    // With the start given there is no getter to ask, and the flag makes Capture leave these
    // values alone. From 2 to 5 is stored as start 2, change 3.
    h.flags |= kCaptured;
    h.setter = std::move(setter);
    C(i).end[0] = to;
    return Tween(this, {i, h.generation});
}

// A tween of zero duration: once the delay is over, Finished holds at once and Finish runs the
// function as its onComplete.
Tween TweenEngine::DelayedCall(float delay, TweenCallback fn) {
    const std::uint32_t i = Alloc(kCallback);
    Hot& h = H(i);
    h.delay = std::max(0.f, delay);
    C(i).onComplete = std::move(fn);
    return Tween(this, {i, h.generation});
}

Sequence TweenEngine::CreateSequence() {
    const std::uint32_t i = Alloc(kSequence);
    return Sequence(this, {i, H(i).generation});
}

Tween TweenEngine::StartShake(int dims, TweenGetter getter, TweenSetter setter, float duration, const float* strength,
                              int vibrato, float randomness, bool fadeOut, std::uint32_t seed) {
    const std::uint32_t i = Alloc(kShake);
    Hot& h = H(i);
    h.dims = static_cast<std::uint8_t>(dims);
    SetDuration(h, duration);
    std::copy(strength, strength + dims, h.change);
    h.p0 = std::clamp(randomness, 0.f, 180.f);
    // Here vibrato counts key points per second: 10 over 0.5 s gives 5. At least 2 are kept so
    // that one point lies between the two resting ends.
    h.count = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * h.duration)));
    h.seed = seed ? seed : NextSeed();
    if (fadeOut) h.flags |= kFadeOut;
    h.setter = std::move(setter);
    C(i).getter = std::move(getter);
    return Tween(this, {i, h.generation});
}

Tween TweenEngine::StartPunch(int dims, TweenGetter getter, TweenSetter setter, const float* punch, float duration,
                              int vibrato, float elasticity) {
    const std::uint32_t i = Alloc(kPunch);
    Hot& h = H(i);
    h.dims = static_cast<std::uint8_t>(dims);
    SetDuration(h, duration);
    std::copy(punch, punch + dims, h.change);
    h.p1 = std::clamp(elasticity, 0.f, 1.f);
    // Unlike a shake, the number of key points does not depend on the duration: a vibrato of 4
    // gives 5 stretches between points.
    h.count = std::max(2, vibrato + 1);
    h.setter = std::move(setter);
    C(i).getter = std::move(getter);
    return Tween(this, {i, h.generation});
}

Tween TweenEngine::StartJump(int dims, TweenGetter getter, TweenSetter setter, const float* end, float power, int jumps,
                             float duration) {
    const std::uint32_t i = Alloc(kJump);
    Hot& h = H(i);
    Cold& c = C(i);
    h.dims = static_cast<std::uint8_t>(dims);
    SetDuration(h, duration);
    h.p0 = power;
    // Number of hops within one loop, at least one.
    h.count = std::max(1, jumps);
    h.setter = std::move(setter);
    c.getter = std::move(getter);
    std::copy(end, end + dims, c.end);
    return Tween(this, {i, h.generation});
}

// --- playing --------------------------------------------------------------------------

namespace {

bool IsOdd(double loop) { return (static_cast<std::int64_t>(loop) & 1) != 0; }

// Loop index and (not yet eased) progress of the tween at its elapsed time.
template <class HotT>
[[gnu::always_inline]] inline void Phase(HotT& h, double& loop, float& frac) {
    if (h.duration <= 0) {
        loop = h.loops > 0 ? h.loops - 1 : 0;
        frac = 1.f;
    } else {
        // The division is done only when the time has left the cached loop, in either direction,
        // as a sequence may also move a child backwards.
        if (!(h.elapsed >= h.loopStart && h.elapsed < h.loopStart + h.duration)) {
            h.loopIndex = std::floor(h.elapsed / h.duration);
            h.loopStart = h.loopIndex * h.duration;
        }
        if (h.loops > 0 && h.loopIndex >= h.loops) {
            loop = h.loops - 1;
            frac = 1.f;
        } else {
            loop = h.loopIndex;
            frac = static_cast<float>(h.elapsed - h.loopStart) * h.invDuration;
        }
    }
    if (h.loopType == LoopType::Yoyo && IsOdd(loop)) frac = 1.f - frac;
}

template <class HotT>
bool Finished(const HotT& h) {
    return h.duration <= 0 || (h.loops > 0 && h.elapsed >= static_cast<double>(h.duration) * h.loops);
}

}  // namespace

void TweenEngine::Capture(std::uint32_t i) {
    Hot& h = H(i);
    if (h.flags & kCaptured) return;
    Cold& c = C(i);
    // For shakes and punches this reads just the resting value; change already holds the strength
    // or vector.
    h.flags |= kCaptured;
    if (c.getter) c.getter(h.start);
    if (h.kind == kValue || h.kind == kJump) {
        for (int d = 0; d < h.dims; ++d) h.change[d] = (h.flags & kRelative) ? c.end[d] : c.end[d] - h.start[d];
        if ((h.flags & kAngles) && !(h.flags & kRelative)) {
            for (int d = 0; d < h.dims; ++d) {
                // Brings the difference into [-180, 180). From 350 to 10 the change is -340;
                // adding 180 gives -160, wrapped to 200, minus 180 leaves 20, so the turn goes
                // forward through 360.
                float turn = std::fmod(h.change[d] + 180.f, 360.f);
                if (turn < 0) turn += 360.f;
                h.change[d] = turn - 180.f;
            }
        }
    }
}

// Leaves the waiting state. The kStarted flag keeps OnStart and the capture to one time in a
// tween's life, even when a looping sequence plays it again.
void TweenEngine::StartPlaying(std::uint32_t i) {
    Hot& h = H(i);
    h.state = kPlaying;
    if (h.flags & kStarted) return;
    h.flags |= kStarted;
    const std::uint32_t gen = h.generation;
    Capture(i);
    // The getter is user code and may have killed the tween.
    if (!Alive(i, gen)) return;
    if (C(i).onStart) C(i).onStart();
}

void TweenEngine::ApplyFrom(std::uint32_t i) {
    Hot& h = H(i);
    if (h.flags & kStarted) {
        Error("From() on a tween that has already started is ignored");
        return;
    }
    if (h.kind != kValue && h.kind != kJump) return;
    if (h.guard && !h.guard->ptr) return;
    // The getter and setter below are user code and may kill this tween while its slot is in use.
    Busy busy(busy_);
    if (h.flags & kCaptured) {
        // Both ends are known, so they are swapped: start 2 with change 8 becomes start 10 with
        // change -8.
        for (int d = 0; d < h.dims; ++d) {
            h.start[d] += h.change[d];
            h.change[d] = -h.change[d];
        }
    } else {
        Cold& c = C(i);
        float cur[4]{};
        // The current value becomes the goal and the given end the start. With a current value of
        // 3 and an end of 10 the tween runs from 10 to 3; when relative, from 13 to 3.
        if (c.getter) c.getter(cur);
        for (int d = 0; d < h.dims; ++d) {
            h.start[d] = (h.flags & kRelative) ? cur[d] + c.end[d] : c.end[d];
            h.change[d] = cur[d] - h.start[d];
        }
        h.flags |= kCaptured;
    }
    // Show the from value at once, not after the delay.
    if (h.setter) h.setter(h.start);
}

void TweenEngine::RenderValue(Hot& h) {
    double loop;
    float frac;
    Phase(h, loop, frac);
    float e = EaseEvaluate(h.ease, frac);
    // Each finished loop adds one whole change: from 0 by 10, halfway through loop 2 with Linear,
    // e is 2.5 and the value 25.
    if (h.loopType == LoopType::Incremental) e += static_cast<float>(loop);
    float v[4];
    for (int d = 0; d < 4; ++d) v[d] = h.start[d] + h.change[d] * e;  // all four lanes: one vector op
    h.setter(v);
}

void TweenEngine::RenderShake(Hot& h) {
    double loop;
    float frac;
    Phase(h, loop, frac);
    // Easing that overshoots would otherwise point outside the list of key points.
    const float t = std::clamp(EaseEvaluate(h.ease, frac), 0.f, 1.f);
    const int n = h.count;
    const float turn = h.p0 * Mathf::Deg2Rad;
    const float base = Rand01(h.seed, 0xFFFFu) * 2.f * Mathf::PI;
    // Offset at key point j: 0 at both ends, in between a direction that turns
    // about half a circle (give or take `randomness`) from the previous one.
    auto point = [&](int j, float* out) {
        for (int d = 0; d < 4; ++d) out[d] = 0.f;
        if (j <= 0 || j >= n) return;
        // With fade-out the size falls evenly along the points: with n = 5, point 1 has 0.8 of the
        // strength and point 4 has 0.2.
        const float amp = (h.flags & kFadeOut) ? 1.f - static_cast<float>(j) / static_cast<float>(n) : 1.f;
        const float sign = (j & 1) ? 1.f : -1.f;
        const float spread = h.p0 / 180.f;
        if (h.dims == 1) {
            // One axis cannot turn, so the sign alternates and randomness shrinks the swing
            // instead, down to about half the strength at 180.
            out[0] = sign * (1.f - 0.5f * spread * Rand01(h.seed, j)) * h.change[0] * amp;
            return;
        }
        const float a = base + static_cast<float>(j) * Mathf::PI + (Rand01(h.seed, j) * 2.f - 1.f) * turn;
        out[0] = std::cos(a) * h.change[0] * amp;
        out[1] = std::sin(a) * h.change[1] * amp;
        for (int d = 2; d < h.dims; ++d)
            out[d] = sign * (1.f - 0.5f * spread * Rand01(h.seed, j * 4u + d)) * h.change[d] * amp;
    };
    const float pos = t * static_cast<float>(n);
    // At t = 1, pos equals n; the cap keeps j at the last stretch with f = 1, which lands on the
    // final key point of zero offset.
    const int j = std::min(static_cast<int>(pos), n - 1);
    const float f = Smooth(pos - static_cast<float>(j));
    float a[4], b[4], v[4];
    point(j, a);
    point(j + 1, b);
    for (int d = 0; d < h.dims; ++d) v[d] = h.start[d] + (a[d] + (b[d] - a[d]) * f);  // exact start at the end
    h.setter(v);
}

void TweenEngine::RenderPunch(Hot& h) {
    double loop;
    float frac;
    Phase(h, loop, frac);
    const float t = std::clamp(EaseEvaluate(h.ease, frac), 0.f, 1.f);
    const int n = h.count;
    // Key points: rest, the full punch, then swings that shrink to rest; the swings
    // back pass beyond the rest position by `elasticity` of their size.
    auto weight = [&](int j) -> float {
        if (j <= 0 || j >= n) return 0.f;
        if (j == 1) return 1.f;
        // For n = 5 and elasticity p1 the weights at points 0 to 5 are 0, 1, -0.75 * p1, 0.5,
        // -0.25 * p1, 0. An elasticity of 0 therefore never passes beyond rest.
        const float amp = 1.f - static_cast<float>(j - 1) / static_cast<float>(n - 1);
        return (j & 1) ? amp : -h.p1 * amp;
    };
    const float pos = t * static_cast<float>(n);
    const int j = std::min(static_cast<int>(pos), n - 1);
    const float f = Smooth(pos - static_cast<float>(j));
    const float w = weight(j) + (weight(j + 1) - weight(j)) * f;
    float v[4];
    for (int d = 0; d < h.dims; ++d) v[d] = h.start[d] + h.change[d] * w;
    h.setter(v);
}

void TweenEngine::RenderJump(Hot& h) {
    double loop;
    float frac;
    Phase(h, loop, frac);
    const float e = EaseEvaluate(h.ease, frac);
    // Incremental loops move the base line on, while the hop height below uses the progress within
    // the loop alone.
    const float base = h.loopType == LoopType::Incremental ? e + static_cast<float>(loop) : e;
    float v[4];
    for (int d = 0; d < h.dims; ++d) v[d] = h.start[d] + h.change[d] * base;
    // Progress counted in hops. With 2 hops, e = 0.25 gives p = 0.5 and k = 0.5, the top of the
    // first hop, where 4 * k * (1 - k) is 1 and the full p0 is added. The clamp stops an
    // overshooting ease from starting another hop.
    const float p = std::clamp(e, 0.f, 1.f) * static_cast<float>(h.count);
    const float k = p - std::floor(p);
    v[1] += h.p0 * 4.f * k * (1.f - k);
    h.setter(v);
}

// Shows the tween at its current elapsed time without advancing it. The setter or a sequence's
// items may kill the tween, so callers check Alive before going on.
void TweenEngine::Render(std::uint32_t i) {
    Hot& h = H(i);
    switch (h.kind) {
        case kValue:
            if (h.setter) RenderValue(h);
            break;
        case kShake:
            if (h.setter) RenderShake(h);
            break;
        case kPunch:
            if (h.setter) RenderPunch(h);
            break;
        case kJump:
            if (h.setter) RenderJump(h);
            break;
        case kSequence: SeqGoto(i); break;
        default: break;
    }
}

void TweenEngine::Advance(std::uint32_t i, double dt) {
    Hot& h = H(i);
    const std::uint32_t gen = h.generation;
    if (h.state == kWaiting) {
        h.delayElapsed += static_cast<float>(dt);
        // With a delay of 0.5, 0.4 already waited and a step of 0.25, the tween starts now and
        // plays 0.15.
        if (h.delayElapsed < h.delay) return;
        dt = h.delayElapsed - h.delay;  // the part of this step past the delay still counts
        StartPlaying(i);
        if (!Alive(i, gen)) return;
    }
    h.elapsed += dt;
    if (h.kind == kValue && h.setter)
        RenderValue(h);  // the common case, without the dispatch
    else
        Render(i);
    if (!Alive(i, gen)) return;
    if (h.flags & kHasUpdate) {
        C(i).onUpdate();
        if (!Alive(i, gen)) return;
    }
    if (Finished(h)) Finish(i);
}

void TweenEngine::Tick(float scaledDelta, float unscaledDelta) {
    if (ticking_) {
        Error("Tick called from inside a tween callback; ignored");
        return;
    }
    // A negative or NaN step would run tweens backwards; treat it as no time.
    const double scaled = scaledDelta > 0.f ? scaledDelta : 0.0;
    const double unscaled = unscaledDelta > 0.f ? unscaledDelta : 0.0;
    ticking_ = true;
    {
        Busy busy(busy_);
        // Walks by position because callbacks may append to active_ and move its storage; nothing
        // is removed meanwhile, as Busy holds Compact back.
        const std::size_t n = active_.size();  // tweens started by callbacks wait for the next tick
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint32_t i = active_[k];
            Hot& h = H(i);
            // Owned children may still be listed until the next Compact; ticking them here would
            // advance them twice.
            if (!IsLive(h.state) || (h.flags & (kPaused | kOwned))) continue;
            if (h.guard && !h.guard->ptr) {
                Die(i, false);  // its object is gone: stop before touching it, quietly
                continue;
            }
            const double dt = (h.flags & kRealTime) ? unscaled : scaled;
            if (h.state == kPlaying && h.kind == kValue && h.duration > 0 && h.setter) {
                // Most tweens every frame: a running value tween, without the dispatch of Advance.
                const std::uint32_t gen = h.generation;
                h.elapsed += dt;
                RenderValue(h);
                // Comparing the generation is enough here: Die changes it, and the slot cannot be
                // reused while busy_ is held.
                if (h.generation != gen) continue;
                if (h.flags & kHasUpdate) {
                    C(i).onUpdate();
                    if (h.generation != gen) continue;
                }
                if (Finished(h)) Finish(i);
                continue;
            }
            Advance(i, dt);
        }
    }
    ticking_ = false;
    // Runs after the Busy scope has closed; inside it Compact would return at once.
    if (needCompact_) Compact();
}

void TweenEngine::Finish(std::uint32_t i) {
    Hot& h = H(i);
    const std::uint32_t gen = h.generation;
    // Makes a Complete() from within OnComplete return false instead of calling it again, while
    // Kill(true) from there falls back to a plain kill.
    h.flags |= kCompleting;
    if (C(i).onComplete) C(i).onComplete();
    if (Alive(i, gen)) Die(i, true);
}

// Ends a tween without rendering it. State and generation change first, so OnKill already sees
// stale handles and a second call returns early. The closures stay in the slot until Compact.
void TweenEngine::Die(std::uint32_t i, bool fireKill) {
    Hot& h = H(i);
    if (!IsLive(h.state)) return;
    h.state = kDead;
    if (++h.generation == 0) h.generation = 1;
    if (h.flags & kOwned)
        Unlink(i);
    else
        --liveTop_;
    dead_.push_back(i);
    needCompact_ = true;
    if (h.kind == kSequence) {
        // A sequence takes its remaining children with it, and their OnKill runs before its own.
        for (std::uint32_t c = C(i).first; c != kNone;) {
            const std::uint32_t next = C(c).next;  // dead children keep their links
            Die(c, fireKill);
            c = next;
        }
    }
    if (fireKill && C(i).onKill) C(i).onKill();
}

// Jumps to the end state and finishes. False means it was not allowed: an owned child belongs to
// its sequence's time line, and a tween already completing must not do so twice. If a callback
// kills the tween on the way, the request still counts as done.
bool TweenEngine::CompleteIndex(std::uint32_t i) {
    Hot& h = H(i);
    if (h.flags & (kOwned | kCompleting)) return false;
    Busy busy(busy_);
    const std::uint32_t gen = h.generation;
    h.flags |= kCompleting;  // an OnUpdate/OnStart that completes it again must not recurse
    if (h.state == kWaiting) {
        StartPlaying(i);
        if (!Alive(i, gen)) return true;
    }
    if (h.loops < 0) {
        // A tween that loops forever completes at the end of the loop it is in.
        const double n = h.duration > 0 ? std::floor(h.elapsed / h.duration) : 0.0;
        h.loops = static_cast<std::int32_t>(std::min<double>(n + 1, INT_MAX));
    }
    h.elapsed = std::max(h.elapsed, static_cast<double>(h.duration) * h.loops);
    Render(i);
    if (!Alive(i, gen)) return true;
    if (h.flags & kHasUpdate) {
        C(i).onUpdate();
        if (!Alive(i, gen)) return true;
    }
    Finish(i);
    return true;
}

// --- control --------------------------------------------------------------------------

bool TweenEngine::Kill(TweenId id, bool complete) {
    std::uint32_t i;
    if (!Resolve(id, i)) return false;
    // Dead slots made here wait for the end of the next Tick or for an Alloc that runs out of free
    // ones.
    Busy busy(busy_);
    // An owned child cannot be completed, so asking for that simply kills it.
    if (!complete || !CompleteIndex(i)) Die(i, true);
    return true;
}

bool TweenEngine::Complete(TweenId id) {
    std::uint32_t i;
    if (!Resolve(id, i)) return false;
    return CompleteIndex(i);
}

int TweenEngine::KillTarget(const void* target, bool complete) {
    // Null is the target of tweens that were given none, so it must not match them.
    if (!target) return 0;
    Busy busy(busy_);
    int count = 0;
    const std::size_t n = active_.size();  // not the tweens their callbacks start
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = active_[k];
        const Hot& h = H(i);
        if (!IsLive(h.state) || (h.flags & kOwned) || h.target != target) continue;
        if (!complete || !CompleteIndex(i)) Die(i, true);
        ++count;
    }
    return count;
}

int TweenEngine::CompleteTarget(const void* target) {
    if (!target) return 0;
    Busy busy(busy_);
    int count = 0;
    const std::size_t n = active_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = active_[k];
        const Hot& h = H(i);
        if (!IsLive(h.state) || (h.flags & kOwned) || h.target != target) continue;
        // Those that refuse, being in the middle of completing, are neither counted nor killed.
        if (CompleteIndex(i)) ++count;
    }
    return count;
}

bool TweenEngine::IsTweening(const void* target) const {
    if (!target) return false;
    for (std::uint32_t i : active_) {
        const Hot& h = H(i);
        if (IsLive(h.state) && !(h.flags & kOwned) && h.target == target) return true;
    }
    return false;
}

void TweenEngine::KillAll(bool complete) {
    Busy busy(busy_);
    // Tweens started by the OnComplete or OnKill callbacks lie beyond n and survive.
    const std::size_t n = active_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = active_[k];
        const Hot& h = H(i);
        if (!IsLive(h.state) || (h.flags & kOwned)) continue;
        if (!complete || !CompleteIndex(i)) Die(i, true);
    }
}

// --- sequences ------------------------------------------------------------------------

bool TweenEngine::SeqAdd(std::uint32_t seq, std::uint32_t child, double time, bool atEnd, bool join) {
    Hot& s = H(seq);
    Hot& h = H(child);
    if (s.kind != kSequence) return false;
    if (s.flags & kStarted) {
        Error("a sequence cannot take new items once it has started");
        return false;
    }
    if (child == seq) {
        Error("a sequence cannot contain itself");
        return false;
    }
    if (h.flags & kOwned) {
        Error("the tween already belongs to a sequence");
        return false;
    }
    // The sequence sets the child's time from zero, so time already played would be lost.
    if ((h.flags & kStarted) || h.elapsed > 0 || h.delayElapsed > 0) {
        Error("a tween that has already started cannot be placed in a sequence");
        return false;
    }
    // Walks up from this sequence: placing an ancestor inside it would close a cycle that playing
    // and killing would follow forever.
    for (std::uint32_t p = C(seq).parent; p != kNone; p = C(p).parent) {
        if (p == child) {
            Error("a sequence cannot contain one of its own parents");
            return false;
        }
    }
    if (h.loops < 0) h.loops = 1;  // a sequence needs an end: an endless child plays once
    Cold& sc = C(seq);
    Cold& c = C(child);
    // After appending a 2 s tween, appending one of 1 s with a 0.5 s delay puts it at 2 with
    // length 1.5, and the sequence lasts 3.5. A Join after that starts at 2 as well.
    const double at = atEnd ? s.duration : join ? sc.lastInsert : std::max(0.0, time);
    c.seqStart = at;
    c.seqLen = h.delay + static_cast<double>(h.duration) * h.loops;
    c.seqPos = -1;
    c.reached = false;
    c.parent = seq;
    c.next = kNone;
    c.prev = sc.last;
    if (sc.last != kNone)
        C(sc.last).next = child;
    else
        sc.first = child;
    sc.last = child;
    sc.lastInsert = at;
    // The sequence grows to its latest end; an item inserted inside the present length changes
    // nothing.
    SetDuration(s, static_cast<float>(std::max<double>(s.duration, at + c.seqLen)));
    h.flags |= kOwned;
    --liveTop_;
    // Lets Compact drop the child from active_, where Alloc had put it.
    needCompact_ = true;
    return true;
}

void TweenEngine::SeqAddCallback(std::uint32_t seq, double time, TweenCallback fn, bool atEnd) {
    // Checked before Alloc: a slot allocated and then refused by SeqAdd would stay in active_ and
    // fire its callback on its own.
    if (H(seq).flags & kStarted) {
        Error("a sequence cannot take new items once it has started");
        return;
    }
    const std::uint32_t i = Alloc(kCallback);
    C(i).onComplete = std::move(fn);
    SeqAdd(seq, i, time, atEnd, false);
}

void TweenEngine::SeqPrepend(std::uint32_t seq, double seconds) {
    Hot& s = H(seq);
    if (s.flags & kStarted) {
        Error("a sequence cannot take new items once it has started");
        return;
    }
    seconds = std::max(0.0, seconds);
    for (std::uint32_t c = C(seq).first; c != kNone; c = C(c).next) C(c).seqStart += seconds;
    // Moved along with the items, so a later Join still lines up with the last one.
    C(seq).lastInsert += seconds;
    SetDuration(s, s.duration + static_cast<float>(seconds));
}

// Moves the play head from where the last step left it to the current elapsed time, passing
// through the loop boundaries in between so that items near them are not missed. An Incremental
// sequence plays like Restart.
void TweenEngine::SeqGoto(std::uint32_t seq) {
    Hot& h = H(seq);
    Cold& c = C(seq);
    const std::uint32_t gen = h.generation;
    const double length = h.duration;
    if (length <= 0) {
        // With no length there is one moment to play: moving from -1 to 0 runs the items at 0
        // once.
        SeqRun(seq, gen, c.prevTime, 0);
        c.prevTime = 0;
        return;
    }
    double loop;
    float frac;
    Phase(h, loop, frac);
    // The ease shapes the sequence's whole time line; the clamp keeps an overshooting one within
    // its length.
    const double t = std::clamp(length * EaseEvaluate(h.ease, frac), 0.0, length);
    const bool yoyo = h.loopType == LoopType::Yoyo;
    // A huge step over many short loops: skip whole pairs of loops (keeps the yoyo direction).
    const double skip = std::floor((std::fabs(loop - c.prevLoop) - 1000) / 2) * 2;
    if (skip > 0) c.prevLoop += loop > c.prevLoop ? skip : -skip;
    while (c.prevLoop < loop) {
        const bool backward = yoyo && IsOdd(c.prevLoop);
        const double edge = backward ? 0.0 : length;
        SeqRun(seq, gen, c.prevTime, edge);
        if (!Alive(seq, gen)) return;
        c.prevLoop += 1;
        if (yoyo) {
            // The play head turns round where it is, so a callback exactly at the turning point
            // does not fire twice.
            c.prevTime = edge;
        } else {
            Rewind(seq);
            if (!Alive(seq, gen)) return;
            // Just before 0, so that callbacks placed at time 0 fire again in the new loop.
            c.prevTime = -1;
        }
    }
    while (c.prevLoop > loop) {  // only when an outer sequence plays this one backwards
        const bool backward = yoyo && IsOdd(c.prevLoop);
        const double edge = backward ? length : 0.0;
        SeqRun(seq, gen, c.prevTime, edge);
        if (!Alive(seq, gen)) return;
        c.prevLoop -= 1;
        // Going back, the earlier loop is entered at its end; for Yoyo that is the edge just
        // reached.
        c.prevTime = yoyo ? edge : length;
    }
    SeqRun(seq, gen, c.prevTime, t);
    if (Alive(seq, gen)) c.prevTime = t;
}

// Plays the items between two times of one loop. The start is left out and the end included: steps
// from 0.9 to 1.0 and on to 1.1 fire a callback at 1.0 once. Equal times do nothing. Items run in
// the order they were added, or in reverse when going back.
void TweenEngine::SeqRun(std::uint32_t seq, std::uint32_t gen, double from, double to) {
    if (to > from) {
        for (std::uint32_t c = C(seq).first; c != kNone && Alive(seq, gen);) {
            const Hot& h = H(c);
            Cold& cc = C(c);
            if (h.kind == kCallback) {
                if (from < cc.seqStart && cc.seqStart <= to && cc.onComplete) cc.onComplete();
            } else if (to >= cc.seqStart && !(cc.reached && cc.seqPos >= cc.seqLen)) {
                // The position is capped at the child's length, so a large step still shows its
                // exact end value. After that the condition above leaves it alone, and a later
                // item can take over the same property.
                SeqDrive(c, std::min(to - cc.seqStart, cc.seqLen), true);
            }
            c = cc.next;  // read after the callbacks: they may have unlinked the next one
        }
    } else if (to < from) {
        for (std::uint32_t c = C(seq).last; c != kNone && Alive(seq, gen);) {
            const Hot& h = H(c);
            Cold& cc = C(c);
            if (h.kind == kCallback) {
                if (to <= cc.seqStart && cc.seqStart < from && cc.onComplete) cc.onComplete();
            } else if (cc.reached) {
                const double q = std::clamp(to - cc.seqStart, 0.0, cc.seqLen);
                // Skips children already resting at this position, such as those clamped to 0
                // because the play head is now before them.
                if (q != cc.seqPos) SeqDrive(c, q, false);
            }
            c = cc.prev;
        }
    }
}

// Puts a child at a position on its own time line, which begins with its delay, and fires its
// callbacks.
void TweenEngine::SeqDrive(std::uint32_t child, double pos, bool forward) {
    Hot& h = H(child);
    Cold& c = C(child);
    const std::uint32_t gen = h.generation;
    if (!IsLive(h.state)) return;
    if (h.guard && !h.guard->ptr) {
        Die(child, false);
        return;
    }
    const double before = c.seqPos;
    c.seqPos = pos;
    c.reached = true;
    double e = pos - h.delay;
    if (e < 0) {
        // Still in the delay: an unstarted child shows nothing yet, while one played backwards
        // into its delay is held at its start value.
        if (!(h.flags & kStarted)) return;
        e = 0;
    }
    if (!(h.flags & kStarted)) {
        StartPlaying(child);
        if (!Alive(child, gen)) return;
    }
    h.elapsed = e;
    Render(child);
    if (!Alive(child, gen)) return;
    if (h.flags & kHasUpdate) {
        c.onUpdate();
        if (!Alive(child, gen)) return;
    }
    // Fires once per forward crossing of the end: going from 1.9 to 2.0 with length 2 does,
    // staying at 2.0 does not. Rewind sets the position back to -1, so the next loop can fire it
    // again.
    if (forward && pos >= c.seqLen && before < c.seqLen && c.onComplete) c.onComplete();
}

// Prepares the next Restart loop. It goes from last to first, so when several children move the
// same property the earliest one writes its start value last and wins.
void TweenEngine::Rewind(std::uint32_t seq) {
    const std::uint32_t gen = H(seq).generation;
    for (std::uint32_t c = C(seq).last; c != kNone && Alive(seq, gen);) {
        Hot& h = H(c);
        Cold& cc = C(c);
        if (cc.reached && IsLive(h.state) && (h.flags & kStarted)) {
            if (h.guard && !h.guard->ptr) {
                Die(c, false);
            } else if (h.kind == kSequence) {
                Rewind(c);
                // After its own children are rewound, the nested sequence's play head has to go
                // back as well, or it would see a jump backwards over its loops.
                cc.prevLoop = 0;
                cc.prevTime = -1;
                h.elapsed = 0;
            } else if (h.kind != kCallback) {
                h.elapsed = 0;
                Render(c);
            }
        }
        cc.reached = false;
        cc.seqPos = -1;
        c = cc.prev;
    }
}

// Takes a dying child out of its parent's list by joining its neighbours.
void TweenEngine::Unlink(std::uint32_t child) {
    Cold& c = C(child);
    if (c.parent == kNone) return;
    Cold& p = C(c.parent);
    if (c.prev != kNone)
        C(c.prev).next = c.next;
    else if (p.first == child)
        p.first = c.next;
    if (c.next != kNone)
        C(c.next).prev = c.prev;
    else if (p.last == child)
        p.last = c.prev;
    // c.next / c.prev stay: a traversal standing on this child can still move on.
}

// --- handles --------------------------------------------------------------------------

#define ENG_TWEEN_SLOT(ret)          \
    std::uint32_t i;                 \
    if (!engine_ || !engine_->Resolve(id_, i)) return ret; \
    TweenEngine::Hot& h = engine_->H(i); \
    (void)h;

// Like the other options, this does nothing and returns the handle when there is no engine or the
// tween is no longer live, so chained calls need no check.
template <class Self>
Self& TweenOptions<Self>::SetEase(Ease ease) {
    ENG_TWEEN_SLOT(self())
    h.ease = ease;
    return self();
}

// Ignored once started or owned: the sequence has already counted the delay in the child's length.
template <class Self>
Self& TweenOptions<Self>::SetDelay(float seconds) {
    ENG_TWEEN_SLOT(self())
    if (!(h.flags & kStarted) && !(h.flags & kOwned)) h.delay = std::max(0.f, seconds);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::SetUpdate(bool realTime) {
    ENG_TWEEN_SLOT(self())
    if (realTime)
        h.flags |= kRealTime;
    else
        h.flags &= static_cast<std::uint16_t>(~kRealTime);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::SetLoops(int loops, LoopType type) {
    ENG_TWEEN_SLOT(self())
    if (h.flags & kOwned) return self();  // its place in the sequence is already fixed
    // 0 is taken as one loop and anything below -1 as -1, which means forever.
    h.loops = loops == 0 ? 1 : std::max(-1, loops);
    h.loopType = type;
    return self();
}

// The flag is read when the values are captured, so it has no effect after From() or once the
// tween has started.
template <class Self>
Self& TweenOptions<Self>::SetRelative(bool relative) {
    ENG_TWEEN_SLOT(self())
    if (relative)
        h.flags |= kRelative;
    else
        h.flags &= static_cast<std::uint16_t>(~kRelative);
    return self();
}

// Swaps direction and writes the from value immediately, so SetRelative has to come before it.
template <class Self>
Self& TweenOptions<Self>::From() {
    ENG_TWEEN_SLOT(self())
    engine_->ApplyFrom(i);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::OnStart(TweenCallback fn) {
    ENG_TWEEN_SLOT(self())
    engine_->C(i).onStart = std::move(fn);
    return self();
}

// The flag mirrors whether a function is set, so the per-frame path can skip Cold when there is
// none.
template <class Self>
Self& TweenOptions<Self>::OnUpdate(TweenCallback fn) {
    ENG_TWEEN_SLOT(self())
    if (fn)
        h.flags |= kHasUpdate;
    else
        h.flags &= static_cast<std::uint16_t>(~kHasUpdate);
    engine_->C(i).onUpdate = std::move(fn);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::OnComplete(TweenCallback fn) {
    ENG_TWEEN_SLOT(self())
    engine_->C(i).onComplete = std::move(fn);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::OnKill(TweenCallback fn) {
    ENG_TWEEN_SLOT(self())
    engine_->C(i).onKill = std::move(fn);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::SetTarget(const void* target) {
    ENG_TWEEN_SLOT(self())
    h.target = target;
    return self();
}

// Once the token's ptr is null, Tick or the owning sequence ends the tween without firing OnKill.
template <class Self>
Self& TweenOptions<Self>::SetLink(LifeToken guard) {
    ENG_TWEEN_SLOT(self())
    h.guard = std::move(guard);
    return self();
}

// Makes Tick pass the tween over, delay included; Kill and Complete still work on it.
template <class Self>
Self& TweenOptions<Self>::Pause() {
    ENG_TWEEN_SLOT(self())
    h.flags |= kPaused;
    return self();
}

template <class Self>
Self& TweenOptions<Self>::Play() {
    ENG_TWEEN_SLOT(self())
    h.flags &= static_cast<std::uint16_t>(~kPaused);
    return self();
}

template <class Self>
bool TweenOptions<Self>::Kill(bool complete) {
    return engine_ && engine_->Kill(id_, complete);
}

template <class Self>
bool TweenOptions<Self>::Complete() {
    return engine_ && engine_->Complete(id_);
}

template <class Self>
bool TweenOptions<Self>::IsActive() const {
    return engine_ && engine_->IsActive(id_);
}

// False during the delay, when IsActive is already true.
template <class Self>
bool TweenOptions<Self>::IsPlaying() const {
    ENG_TWEEN_SLOT(false)
    return h.state == kPlaying && !(h.flags & kPaused);
}

// Seconds played over all loops so far, without the delay.
template <class Self>
float TweenOptions<Self>::Elapsed() const {
    ENG_TWEEN_SLOT(0.f)
    return static_cast<float>(h.elapsed);
}

// The template bodies exist only in this source file, so both handle types are instantiated here
// for other code to link against.
template class TweenOptions<Tween>;
template class TweenOptions<Sequence>;

Sequence& Sequence::Append(const TweenHandle& tween) {
    ENG_TWEEN_SLOT(*this)
    std::uint32_t c;
    // Indices have meaning within one engine only; another engine's id could match an unrelated
    // slot here.
    if (tween.Engine() != engine_ || !engine_->Resolve(tween.Id(), c)) {
        Error("Append: the tween is not running in this engine");
        return *this;
    }
    engine_->SeqAdd(i, c, 0, true, false);
    return *this;
}

// Starts together with the item added last; in an empty sequence that is time 0.
Sequence& Sequence::Join(const TweenHandle& tween) {
    ENG_TWEEN_SLOT(*this)
    std::uint32_t c;
    if (tween.Engine() != engine_ || !engine_->Resolve(tween.Id(), c)) {
        Error("Join: the tween is not running in this engine");
        return *this;
    }
    engine_->SeqAdd(i, c, 0, false, true);
    return *this;
}

// Places the item at an absolute time in the sequence, where it may overlap others; a negative
// time becomes 0.
Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
    ENG_TWEEN_SLOT(*this)
    std::uint32_t c;
    if (tween.Engine() != engine_ || !engine_->Resolve(tween.Id(), c)) {
        Error("Insert: the tween is not running in this engine");
        return *this;
    }
    engine_->SeqAdd(i, c, time, false, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    ENG_TWEEN_SLOT(*this)
    if (h.flags & kStarted) {
        Error("a sequence cannot take new items once it has started");
        return *this;
    }
    // A Join after the gap starts where the gap starts: with a length of 2, an interval of 1 makes
    // the length 3 and the join point 2.
    engine_->C(i).lastInsert = h.duration;
    SetDuration(h, h.duration + std::max(0.f, seconds));
    return *this;
}

// Shifts the items already present; ones added later use the new time line.
Sequence& Sequence::PrependInterval(float seconds) {
    ENG_TWEEN_SLOT(*this)
    engine_->SeqPrepend(i, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
    ENG_TWEEN_SLOT(*this)
    engine_->SeqAddCallback(i, 0, std::move(fn), true);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback fn) {
    ENG_TWEEN_SLOT(*this)
    engine_->SeqAddCallback(i, time, std::move(fn), false);
    return *this;
}

// Length of one loop, without the sequence's own delay or its loop count.
float Sequence::Duration() const {
    ENG_TWEEN_SLOT(0.f)
    return h.duration;
}

#undef ENG_TWEEN_SLOT

}  // namespace eng
