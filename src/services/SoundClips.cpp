/*
 * Builds sounds as sample buffers from two ingredients, pitched notes made of sine harmonics and
 * filtered bursts of noise. A clip id selects a recipe, which adds notes and hits to a Track. The
 * Track renders each distinct sound once, mixes it in at its start time and loudness, and finally
 * normalises and fades the sum before it becomes an audio clip. Each Track owns its noise
 * generator and render cache, so recipes do not influence one another; they share only the
 * constant sine table. Finishing consumes the Track, so it has to be the last step. Finished clips
 * are kept in a table behind a mutex.
 */
#include "services/SoundClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ironpulse {

namespace {

constexpr double kRate = SoundClips::kFrequency;
constexpr double kTau = 6.283185307179586;
// Harmonics stop below this, so the buzzier waves stay soft and never alias.
constexpr double kBrightness = 9000.0;

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Deterministic white noise in [-1, 1].
class Noise {
public:
    // A zero state would stay zero through every shift and xor, so a zero seed is swapped for a
    // fixed nonzero one.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 2147483647.5 - 1.0);
    }

private:
    std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square, Pluck };

// Times are in seconds and frequencies in Hz. Any field that changes the rendered waveform must
// also go into the cache key in Track::Add, or two different notes would share one sound.
struct Note {
    double start = 0, dur = 0.1;
    double freq = 440;
    double freqEnd = 0;  // > 0: exponential glide towards it over `glide` seconds (0: the whole note)
    double glide = 0;
    // Applied while mixing, not while rendering, so the same note at two loudnesses needs only one
    // render. It is relative to the rest of the clip, because Finish rescales the whole sum.
    float amp = 1;
    Wave wave = Wave::Sine;
    double attack = 0.005, release = 0.03;
    double decay = 0;  // exponential decay per second
    double vibrato = 0, vibratoRate = 5.5;  // depth as a fraction of the frequency
};

// A burst of noise shaped by a filter and an envelope. As with Note, a new field that affects the
// sound belongs in the cache key.
struct Hit {
    double start = 0, dur = 0.1;
    float amp = 1;
    double decay = 20;
    // The coefficient is applied per sample, so the same value filters differently if the sample
    // rate changes.
    double lowpass = 1;     // one-pole coefficient, 1 = unfiltered
    bool highpass = false;  // keep what the low-pass takes out (hats, cymbals)
    double attack = 0.001;
    double sweep = 0;  // > 0: the low-pass opens from `lowpass` to this over the hit (a whoosh)
};

// A sine table with linear interpolation: far cheaper than std::sin and, at this size,
// off by less than a millionth, well under what a 16-bit output can show.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        // The loop includes kSize itself: the extra entry closes the turn, so interpolation in the
        // last cell can read table_[i + 1].
        for (int i = 0; i <= kSize; ++i) table_[static_cast<std::size_t>(i)] = std::sin(kTau * i / kSize);
    }
    // Any phase in radians from 0 to two turns.
    double operator()(double phase) const {
        // Turns radians into a table position: a quarter turn becomes 1024 and a full turn 4096,
        // which wraps to 0. Negative input is clamped to 0 rather than wrapped, so callers must
        // keep their phase non-negative.
        double x = phase * (kSize / kTau);
        while (x >= kSize) x -= kSize;
        if (x < 0) x = 0;
        const auto i = static_cast<std::size_t>(x);
        const double frac = x - static_cast<double>(i);
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }

private:
    std::array<double, kSize + 1> table_{};
};

// Built on first use; C++ guarantees that a local static is initialised once even when several
// threads arrive together.
const SineTable& Sin() {
    static const SineTable table;
    return table;
}

// A wave as the weights of its harmonics, cut off before they get harsh or alias.
struct Timbre {
    // The array has one slot more than this, so harmonic k sits at index k and slot 0 stays
    // unused.
    static constexpr int kMax = 10;
    int count = 1;
    std::array<double, kMax + 1> weight{};  // weight[k] for sin(k x)

    Timbre(Wave w, double topFreq) {
        // The number of harmonics that fit under kBrightness, held between 1 and kMax. At 2000 Hz
        // it is 4, at 440 Hz the 20 that would fit are cut to 10, and above 9000 Hz the
        // fundamental still remains.
        const int limit = std::clamp(static_cast<int>(kBrightness / std::max(topFreq, 1.0)), 1, kMax);
        switch (w) {
            case Wave::Sine:
                weight[1] = 1;
                break;
            case Wave::Pluck:
                // All three weights are written whatever the limit; At stops at count, so the
                // surplus ones are never heard.
                count = std::min(3, limit);
                weight[1] = 1 / 1.35, weight[2] = 0.4 / 1.35, weight[3] = 0.15 / 1.35;
                break;
            case Wave::Saw:
                count = limit;
                for (int k = 1; k <= count; ++k) weight[static_cast<std::size_t>(k)] = 0.55 / k;
                break;
            case Wave::Square:
                count = std::min(limit, 9);
                // Only odd harmonics get a weight. The even slots keep their zero, but At must
                // still step through them because its recurrence needs every k.
                for (int k = 1; k <= count; k += 2) weight[static_cast<std::size_t>(k)] = 0.8 / k;
                break;
            case Wave::Triangle:  // the 7th harmonic is already at 2 %
                count = std::min(limit, 7);
                // The sign flips from one odd harmonic to the next, giving 0.81, -0.09, 0.0324 and
                // so on.
                for (int k = 1, sign = 1; k <= count; k += 2, sign = -sign)
                    weight[static_cast<std::size_t>(k)] = 0.81 * sign / (k * k);
                break;
        }
    }

    // The harmonics run on the sine recurrence sin(k x) = 2 cos(x) sin((k-1) x) - sin((k-2) x):
    // one sine and one cosine a sample, however many there are.
    float At(double phase) const {
        const double s1 = Sin()(phase);
        // With only the fundamental left, the cosine lookup and the loop are skipped.
        if (count == 1) return static_cast<float>(weight[1] * s1);
        // A quarter turn ahead, sine equals cosine. Render keeps the phase within one turn, so
        // this stays inside the two turns the table accepts.
        const double c2 = 2 * Sin()(phase + kTau / 4);
        // Starts the recurrence at sin(0) = 0 and sin(x); the first step then yields 2 cos(x)
        // sin(x), which is sin(2x).
        double prev = 0, cur = s1, sum = 0;
        for (int k = 1; k <= count; ++k) {
            sum += weight[static_cast<std::size_t>(k)] * cur;
            const double next = c2 * cur - prev;
            prev = cur;
            cur = next;
        }
        return static_cast<float>(sum);
    }
};

// A mono buffer that notes and noise hits are added into. Nothing is allowed past
// the end: a note that would ring on is shortened so its own release fits.
class Track {
public:
    explicit Track(double seconds, std::uint32_t seed)
        : samples_(static_cast<std::size_t>(std::llround(seconds * kRate)), 0.f), noise_(seed) {}

    double length() const { return static_cast<double>(samples_.size()) / kRate; }

    // Taken by value because Fit may shorten the duration. The key is built after that, so a
    // shortened note gets its own entry instead of reusing the full-length one.
    void Add(Note n) {
        if (!Fit(n.start, n.dur)) return;
        // Start and amp are left out on purpose, since they matter only to Mix. The leading 0
        // marks a note and the 1 below a hit, so the two kinds cannot collide.
        const std::vector<double> key = {0,         n.dur,     n.freq,   n.freqEnd, n.glide,  double(n.wave),
                                         n.attack,  n.release, n.decay,  n.vibrato, n.vibratoRate};
        auto it = rendered_.find(key);
        if (it == rendered_.end()) it = rendered_.emplace(key, Render(n)).first;
        Mix(it->second, n.start, n.amp);
    }

    // Noise is drawn only when a hit is not yet cached. Repeated hits are therefore sample for
    // sample alike, and changing the order in which new hits are added changes how they sound.
    void Add(Hit h) {
        if (!Fit(h.start, h.dur)) return;
        const std::vector<double> key = {1, h.dur, h.decay, h.lowpass, double(h.highpass), h.attack, h.sweep};
        auto it = rendered_.find(key);
        if (it == rendered_.end()) it = rendered_.emplace(key, Render(h)).first;
        Mix(it->second, h.start, h.amp);
    }

    // Drum kit shared by both tracks.
    void KickDrum(double at, float amp) {
        // A tone dropping from 150 to 45 Hz in 90 ms gives the body, and a 12 ms noise burst gives
        // the beater's click.
        Add(Note{.start = at, .dur = 0.32, .freq = 150, .freqEnd = 45, .glide = 0.09, .amp = amp,
                 .attack = 0.001, .release = 0.04, .decay = 9});
        Add(Hit{.start = at, .dur = 0.012, .amp = amp * 0.25f, .decay = 200, .lowpass = 0.5});
    }
    void Snare(double at, float amp) {
        // Three layers: bright noise for the wires, quieter dull noise for weight, and a short
        // falling tone for the drum head.
        Add(Hit{.start = at, .dur = 0.2, .amp = amp, .decay = 20, .lowpass = 0.6, .highpass = true});
        Add(Hit{.start = at, .dur = 0.2, .amp = amp * 0.4f, .decay = 25, .lowpass = 0.25});
        Add(Note{.start = at, .dur = 0.12, .freq = 200, .freqEnd = 160, .amp = amp * 0.5f, .attack = 0.001,
                 .release = 0.03, .decay = 30});
    }
    void Hat(double at, float amp, double len = 0.05) {
        // Decay is tied to the length, so a hat of any length has fallen to e^-4, about 2 %, by
        // its end. At 0.05 s that is a rate of 80 a second.
        Add(Hit{.start = at, .dur = len, .amp = amp, .decay = 4.0 / len, .lowpass = 0.35, .highpass = true});
    }
    void Crash(double at, float amp, double len = 1.2) {
        Add(Hit{.start = at, .dur = len, .amp = amp, .decay = 3.5, .lowpass = 0.3, .highpass = true});
    }

    // Peak to `peak`, then short fades at both ends.
    std::vector<float> Finish(float peak, double fadeIn = 0.002, double fadeOut = 0.005) && {
        // Callable only on an rvalue, hence std::move(t).Finish(...) in the recipes: the buffer is
        // moved out and the track is spent afterwards.
        float top = 0;
        for (float s : samples_) top = std::max(top, std::abs(s));
        // Mixing may push sums beyond 1, and this brings the loudest sample to exactly `peak`
        // before the fades. A silent track gets scale 0 instead of a division by zero.
        const float scale = top > 0 ? peak / top : 0.f;
        for (float& s : samples_) s *= scale;
        const std::size_t in = std::min(Index(fadeIn), samples_.size());
        const std::size_t out = std::min(Index(fadeOut), samples_.size());
        // The ramp starts from 0 at the first sample, and the next loop mirrors it backwards from
        // the last one. Both ends therefore touch silence, which is what lets a loop restart
        // without a jump.
        for (std::size_t j = 0; j < in; ++j) samples_[j] *= static_cast<float>(j) / static_cast<float>(in);
        for (std::size_t j = 0; j < out; ++j)
            samples_[samples_.size() - 1 - j] *= static_cast<float>(j) / static_cast<float>(out);
        // The explicit move is needed because samples_ is a member; returning it plainly would
        // copy the whole buffer.
        return std::move(samples_);
    }

private:
    // A note at full amplitude, from its start. Drums and bass notes come back bar after
    // bar, so each one is made once and mixed in wherever it plays.
    static std::vector<float> Render(const Note& n) {
        std::vector<float> out(Index(n.dur));
        const double glide = n.glide > 0 ? n.glide : n.dur;
        // Capped at half the note, so a very short one is not all release.
        const double release = std::min(n.release, n.dur * 0.5);
        // Glide and decay by a constant factor a sample: the exponential curves without
        // a pow and an exp for every sample.
        const std::size_t glideSamples = std::max<std::size_t>(1, Index(glide));
        // The nth root of the whole ratio: after glideSamples multiplications the pitch has
        // arrived at freqEnd and then holds. Keeping glideSamples at 1 or more avoids dividing by
        // zero.
        const double glideFactor =
            n.freqEnd > 0 ? std::pow(n.freqEnd / n.freq, 1.0 / static_cast<double>(glideSamples)) : 1.0;
        const double decayFactor = std::exp(-n.decay / kRate);
        // The harmonic count is fixed for the whole note, so it is chosen for the highest pitch
        // that glide and vibrato reach.
        const Timbre timbre(n.wave, std::max(n.freq, n.freqEnd) * (1 + n.vibrato));
        const Envelope envelope{n.dur, n.attack, release};
        double phase = 0, base = n.freq, decay = 1;
        for (std::size_t j = 0; j < out.size(); ++j) {
            const double t = static_cast<double>(j) * (1.0 / kRate);
            double f = base;
            // Stepped after f has been taken, so the first sample plays exactly at the starting
            // frequency.
            if (j < glideSamples) base *= glideFactor;
            // Vibrato bends f and leaves base alone, otherwise the wobble would build up in the
            // glide. The fmod keeps the argument in the range the sine table accepts.
            if (n.vibrato > 0) f *= 1.0 + n.vibrato * Sin()(std::fmod(kTau * n.vibratoRate * t, kTau));
            // Phase is accumulated rather than computed from t times f, which keeps the wave
            // continuous while the pitch moves.
            phase += kTau * f / kRate;
            if (phase > kTau) phase -= kTau;
            out[j] = static_cast<float>(envelope(t) * decay) * timbre.At(phase);
            decay *= decayFactor;
        }
        return out;
    }

    // Not static like the note version, because it advances the track's noise generator.
    std::vector<float> Render(const Hit& h) {
        std::vector<float> out(Index(h.dur));
        const double decayFactor = std::exp(-h.decay / kRate);
        // Hits have no release field; they close over 10 ms, or half their length if shorter. The
        // kick drum's 12 ms click gets 6 ms.
        const Envelope envelope{h.dur, h.attack, std::min(0.01, h.dur * 0.5)};
        double low = 0, decay = 1;
        for (std::size_t j = 0; j < out.size(); ++j) {
            const double t = static_cast<double>(j) * (1.0 / kRate);
            const double x = noise_.Next();
            // The sweep opens linearly: from 0.03 to 0.3 it stands at 0.165 halfway through.
            const double a = h.sweep > 0 ? h.lowpass + (h.sweep - h.lowpass) * (t / h.dur) : h.lowpass;
            // Moves `low` a fraction `a` of the way towards the new noise value. With a = 1 it
            // equals the input, so a high-passed hit, which keeps the difference, would be silent.
            low += a * (x - low);
            const double s = h.highpass ? x - low : low;
            out[j] = static_cast<float>(envelope(t) * decay * s);
            decay *= decayFactor;
        }
        return out;
    }

    // Relies on Fit having accepted the start: if first lay past the end, the unsigned subtraction
    // would wrap to a huge count. The min drops any samples that rounding pushes over the end.
    void Mix(const std::vector<float>& sound, double start, float amp) {
        const std::size_t first = Index(start);
        const std::size_t count = std::min(sound.size(), samples_.size() - first);
        for (std::size_t j = 0; j < count; ++j) samples_[first + j] += amp * sound[j];
    }

    static std::size_t Index(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }
    // Linear attack and release around the held part.
    struct Envelope {
        double dur, attack, release;
        // Reciprocals worked out once from the three values above, so the per-sample call only
        // multiplies. They must stay declared after those values, because members are initialised
        // in order.
        double overAttack = attack > 0 ? 1 / attack : 0, overRelease = release > 0 ? 1 / release : 0;
        double operator()(double t) const {
            double e = t < attack ? t * overAttack : 1.0;
            // With dur 0.2 and release 0.04, the gain at 0.18 s is half. It multiplies the attack
            // ramp, so the two may overlap; the max guards against a negative gain past the end.
            if (t > dur - release) e *= std::max(0.0, (dur - t) * overRelease);
            return e;
        }
    };
    // Leaves one sample free at the end and shortens `dur` through the reference. A sound that
    // starts before 0, or with a millisecond or less of room, is skipped silently.
    bool Fit(double start, double& dur) const {
        const double room = length() - start - 1.0 / kRate;
        if (start < 0 || room <= 0.001) return false;
        dur = std::min(dur, room);
        return true;
    }

    std::vector<float> samples_;
    Noise noise_;
    // Keys compare as exact doubles, so parameters that differ only by rounding are rendered
    // separately, which costs time but does no harm.
    std::map<std::vector<double>, std::vector<float>> rendered_;
};

// ---- Effects -------------------------------------------------------------------

std::vector<float> MakeClick() {
    Track t(0.05, 11);
    t.Add(Note{.dur = 0.04, .freq = 2300, .freqEnd = 1500, .amp = 1, .attack = 0.0005, .release = 0.008,
               .decay = 80});
    t.Add(Hit{.dur = 0.006, .amp = 0.3f, .decay = 300, .lowpass = 0.4});
    // A shorter fade-in than the default, so the sharp onset is not blunted.
    return std::move(t).Finish(0.6f, 0.0005);
}

std::vector<float> MakeMenu() {
    Track t(0.2, 12);
    // Two notes seven semitones apart; the second enters 20 ms before the first ends.
    t.Add(Note{.start = 0, .dur = 0.08, .freq = Midi(81), .wave = Wave::Triangle, .attack = 0.002, .release = 0.02,
               .decay = 18});
    t.Add(Note{.start = 0.06, .dur = 0.13, .freq = Midi(88), .wave = Wave::Triangle, .attack = 0.002,
               .release = 0.04, .decay = 16});
    return std::move(t).Finish(0.6f);
}

std::vector<float> MakePunch() {
    Track t(0.26, 13);
    t.Add(Note{.dur = 0.24, .freq = 190, .freqEnd = 55, .glide = 0.07, .amp = 1, .attack = 0.001, .release = 0.04,
               .decay = 14});
    t.Add(Hit{.dur = 0.09, .amp = 0.7f, .decay = 40, .lowpass = 0.18});
    t.Add(Hit{.dur = 0.025, .amp = 0.45f, .decay = 120, .lowpass = 0.7, .highpass = true});
    return std::move(t).Finish(0.85f, 0.001);
}

std::vector<float> MakeKick() {
    Track t(0.42, 14);
    // The swing through the air, then the hit.
    t.Add(Hit{.dur = 0.13, .amp = 0.5f, .decay = 4, .lowpass = 0.03, .attack = 0.09, .sweep = 0.3});
    // The impact lands at 0.11 s while the swing noise, which lasts until 0.13 s, is still
    // sounding, so there is no gap between them.
    t.Add(Note{.start = 0.11, .dur = 0.28, .freq = 170, .freqEnd = 48, .glide = 0.08, .amp = 1, .attack = 0.001,
               .release = 0.05, .decay = 11});
    t.Add(Hit{.start = 0.11, .dur = 0.1, .amp = 0.6f, .decay = 35, .lowpass = 0.22});
    return std::move(t).Finish(0.85f);
}

std::vector<float> MakeBell() {
    Track t(2.3, 15);
    // A ring bell struck three times; its partials are inharmonic like real metal.
    const double ratios[] = {1.0, 2.32, 4.25, 6.63, 9.38};
    const float amps[] = {1.0f, 0.6f, 0.35f, 0.18f, 0.09f};
    for (double strike : {0.0, 0.3, 0.6}) {
        // Every strike rings to the end of the clip, over the earlier ones. Higher partials fade
        // faster, with decay rising from 1.6 to 5.2, so the tone mellows as it rings.
        for (int k = 0; k < 5; ++k)
            t.Add(Note{.start = strike, .dur = 2.3 - strike, .freq = 520 * ratios[k], .amp = amps[k],
                       .attack = 0.001, .release = 0.25, .decay = 1.6 + 0.9 * k});
        t.Add(Hit{.start = strike, .dur = 0.02, .amp = 0.3f, .decay = 150, .lowpass = 0.8, .highpass = true});
    }
    return std::move(t).Finish(0.8f);
}

std::vector<float> MakeFightStart() {
    Track t(1.3, 16);
    // Two short brass calls and a held chord on a drum hit.
    for (double at : {0.0, 0.18}) {
        t.Add(Note{.start = at, .dur = 0.14, .freq = Midi(67), .amp = 0.6f, .wave = Wave::Saw, .attack = 0.015,
                   .release = 0.03});
        t.KickDrum(at, 0.7f);
    }
    // The chord, the louder drum and the crash share the start 0.36, one more 0.18 s step after
    // the two calls; move them together.
    for (double n : {60.0, 64.0, 67.0, 72.0})
        t.Add(Note{.start = 0.36, .dur = 0.9, .freq = Midi(n), .amp = 0.4f, .wave = Wave::Saw, .attack = 0.02,
                   .release = 0.3, .decay = 1.2, .vibrato = 0.004});
    t.KickDrum(0.36, 1.f);
    t.Crash(0.36, 0.35f, 0.9);
    return std::move(t).Finish(0.8f);
}

std::vector<float> MakeWin() {
    Track t(1.8, 17);
    const double run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        t.Add(Note{.start = 0.11 * i, .dur = 0.2, .freq = Midi(run[i]), .amp = 0.7f, .wave = Wave::Pluck,
                   .attack = 0.003, .release = 0.05, .decay = 6});
    for (double n : {72.0, 76.0, 79.0, 84.0})
        t.Add(Note{.start = 0.5, .dur = 1.25, .freq = Midi(n), .amp = 0.35f, .wave = Wave::Pluck, .attack = 0.004,
                   .release = 0.35, .decay = 2});
    // The comparison in the start time staggers the pair: 91 enters at 0.62 s and 96 at 0.74 s.
    for (double n : {91.0, 96.0})  // sparkle
        t.Add(Note{.start = n == 91.0 ? 0.62 : 0.74, .dur = 0.5, .freq = Midi(n), .amp = 0.15f, .attack = 0.002,
                   .release = 0.2, .decay = 6});
    t.KickDrum(0.5, 0.6f);
    t.Crash(0.5, 0.2f, 1.1);
    return std::move(t).Finish(0.8f);
}

std::vector<float> MakeLose() {
    Track t(2.2, 18);
    // The sad trombone: three falling steps and a long wobbling last one.
    const double steps[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        t.Add(Note{.start = 0.38 * i, .dur = 0.34, .freq = Midi(steps[i]), .amp = 0.6f, .wave = Wave::Saw,
                   .attack = 0.03, .release = 0.08});
    // Starts at 3 * 0.38 = 1.14 s, where a fourth step would fall, and slides down a semitone and
    // a half over its whole length.
    t.Add(Note{.start = 1.14, .dur = 1.0, .freq = Midi(64), .freqEnd = Midi(62.5), .amp = 0.6f, .wave = Wave::Saw,
               .attack = 0.03, .release = 0.35, .vibrato = 0.012, .vibratoRate = 6});
    return std::move(t).Finish(0.7f);
}

std::vector<float> MakeKO() {
    Track t(1.6, 19);
    // The pitch reaches 28 Hz after 0.7 s and stays there while the rest of the note dies away.
    t.Add(Note{.dur = 1.5, .freq = 110, .freqEnd = 28, .glide = 0.7, .amp = 1, .attack = 0.001, .release = 0.3,
               .decay = 2.5});
    t.Add(Hit{.dur = 0.15, .amp = 0.8f, .decay = 25, .lowpass = 0.2});
    t.Crash(0.0, 0.45f, 1.3);
    // Falling whistle of the fighter going down.
    t.Add(Note{.start = 0.05, .dur = 0.9, .freq = 900, .freqEnd = 150, .amp = 0.18f, .wave = Wave::Triangle,
               .attack = 0.02, .release = 0.2});
    return std::move(t).Finish(0.9f, 0.001);
}

// ---- Music ---------------------------------------------------------------------

struct MelodyNote {
    // Bars and beats count from 0, with `beat` relative to its bar. In the gym track {4, 1.5, 1.5,
    // 84} starts at 4 * 2 + 1.5 * 0.5 = 8.75 s and lasts 0.73 s.
    int bar;
    double beat, beats;
    double note;
};

std::vector<float> MakeGymMusic() {
    constexpr double beat = 0.5;  // 120 a minute
    constexpr double bar = 4 * beat;
    // Exactly eight bars, 16 s. Any other length would make the beat stumble at the loop point.
    Track t(8 * bar, 21);
    // C, G, Am, F and again with the turn F, G.
    const double roots[8] = {48, 43, 45, 41, 48, 43, 41, 43};
    const double chords[8][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65},
                                 {60, 64, 67}, {59, 62, 67}, {57, 60, 65}, {59, 62, 67}};
    // Semitones above the bar's root, one for each eighth note: 12 is the octave, 7 the fifth.
    const double bassSteps[8] = {0, 0, 12, 0, 7, 0, 12, 7};
    for (int b = 0; b < 8; ++b) {
        const double at = b * bar;
        for (int k = 0; k < 4; ++k) t.KickDrum(at + k * beat, 0.7f);
        t.Snare(at + beat, 0.45f);
        t.Snare(at + 3 * beat, 0.45f);
        // Odd eighths fall between the beats and are played louder, which gives the groove its
        // lift.
        for (int k = 0; k < 8; ++k) t.Hat(at + k * beat / 2, k % 2 ? 0.22f : 0.1f);
        for (int k = 0; k < 8; ++k)
            t.Add(Note{.start = at + k * beat / 2, .dur = 0.2, .freq = Midi(roots[b] + bassSteps[k]), .amp = 0.5f,
                       .wave = Wave::Saw, .attack = 0.004, .release = 0.04, .decay = 3});
        for (double n : chords[b])
            t.Add(Note{.start = at, .dur = bar - 0.1, .freq = Midi(n), .amp = 0.07f, .wave = Wave::Triangle,
                       .attack = 0.12, .release = 0.3, .vibrato = 0.002});
    }
    const MelodyNote melody[] = {
        {0, 0, 1, 76},   {0, 1, .5, 79},   {0, 1.5, .5, 76}, {0, 2, .5, 74},   {0, 2.5, .5, 72}, {0, 3, 1, 74},
        {1, 0, 1, 74},   {1, 1, .5, 67},   {1, 1.5, .5, 71}, {1, 2, 1, 74},    {1, 3, 1, 79},
        {2, 0, 1, 72},   {2, 1, .5, 76},   {2, 1.5, .5, 81}, {2, 2, 1, 79},    {2, 3, 1, 76},
        {3, 0, 1.5, 77}, {3, 1.5, .5, 76}, {3, 2, 1, 72},    {3, 3, 1, 69},
        {4, 0, .5, 79},  {4, .5, .5, 76},  {4, 1, .5, 79},   {4, 1.5, 1.5, 84}, {4, 3, 1, 79},
        {5, 0, 1, 83},   {5, 1, .5, 81},   {5, 1.5, .5, 79}, {5, 2, 1.5, 74},
        {6, 0, 1, 81},   {6, 1, .5, 79},   {6, 1.5, .5, 77}, {6, 2, .5, 76},   {6, 2.5, .5, 77}, {6, 3, 1, 81},
        {7, 0, 1.5, 79}, {7, 1.5, .5, 74}, {7, 2, 1, 71},    {7, 3, .75, 74},
    };
    for (const auto& m : melody)
        t.Add(Note{.start = m.bar * bar + m.beat * beat, .dur = m.beats * beat - 0.02, .freq = Midi(m.note),
                   .amp = 0.38f, .wave = Wave::Pluck, .attack = 0.004, .release = 0.06, .decay = 2.5});
    return std::move(t).Finish(0.6f, 0.003, 0.01);
}

std::vector<float> MakeFightMusic() {
    constexpr double beat = 0.4;  // 150 a minute
    constexpr double bar = 4 * beat;
    constexpr double sixteenth = beat / 4;
    Track t(8 * bar, 22);
    // Am, Am, F, G, Am, Am, F, E.
    const double roots[8] = {45, 45, 41, 43, 45, 45, 41, 40};
    const double riffs[8][5] = {{69, 72, 76, 74, 72}, {69, 72, 76, 74, 72}, {69, 72, 77, 76, 72},
                                {71, 74, 79, 77, 74}, {69, 72, 76, 74, 72}, {69, 72, 76, 79, 76},
                                {69, 72, 77, 76, 72}, {68, 71, 76, 74, 71}};
    // Start and length of the five riff notes, both in beats. The last ends at 3.9, so the riff
    // stays inside its four-beat bar.
    const double riffBeats[5] = {0, 0.75, 1.5, 2, 3};
    const double riffLen[5] = {0.6, 0.6, 0.4, 0.9, 0.9};
    for (int b = 0; b < 8; ++b) {
        const double at = b * bar;
        if (b % 4 == 0) t.Crash(at, 0.3f, 1.2);
        for (int k = 0; k < 4; ++k) t.KickDrum(at + k * beat, 1.f);
        t.KickDrum(at + 2.5 * beat, 0.7f);
        t.Snare(at + beat, 0.6f);
        t.Snare(at + 3 * beat, 0.6f);
        // Four sixteenths on the last beat, growing from 0.25 to 0.49. The first falls together
        // with the regular snare on that beat.
        if (b == 7)  // a roll into the top of the loop
            for (int k = 12; k < 16; ++k) t.Snare(at + k * sixteenth, 0.25f + 0.08f * (k - 12));
        for (int k = 0; k < 16; ++k) t.Hat(at + k * sixteenth, k % 4 == 2 ? 0.25f : 0.1f, 0.035);
        for (int k = 0; k < 16; ++k) {
            // The bass jumps an octave between beats and takes the fifth on the last sixteenth,
            // leading into the next bar.
            const double step = (k % 4 == 2) ? 12 : (k == 15 ? 7 : 0);
            t.Add(Note{.start = at + k * sixteenth, .dur = 0.085, .freq = Midi(roots[b] + step), .amp = 0.45f,
                       .wave = Wave::Saw, .attack = 0.003, .release = 0.025, .decay = 6});
        }
        for (int k = 0; k < 5; ++k)
            t.Add(Note{.start = at + riffBeats[k] * beat, .dur = riffLen[k] * beat, .freq = Midi(riffs[b][k]),
                       .amp = b >= 4 ? 0.3f : 0.24f, .wave = Wave::Square, .attack = 0.004, .release = 0.03,
                       .decay = 4});
        for (double n : {roots[b] + 24, roots[b] + 31})  // low string fifths underneath
            t.Add(Note{.start = at, .dur = bar - 0.05, .freq = Midi(n), .amp = 0.06f, .wave = Wave::Saw,
                       .attack = 0.08, .release = 0.2, .vibrato = 0.003});
    }
    return std::move(t).Finish(0.62f, 0.003, 0.01);
}

struct ClipSpec {
    const char* name;
    std::vector<float> (*make)();
};

// The switch covers every id; a value cast from outside the enum falls through to a single silent
// sample, so callers still get a usable function.
ClipSpec SpecOf(SoundClipId id) {
    switch (id) {
        case SoundClipId::Click: return {"click", MakeClick};
        case SoundClipId::Menu: return {"menu", MakeMenu};
        case SoundClipId::Punch: return {"punch", MakePunch};
        case SoundClipId::Kick: return {"kick", MakeKick};
        case SoundClipId::Bell: return {"bell", MakeBell};
        case SoundClipId::FightStart: return {"fight_start", MakeFightStart};
        case SoundClipId::Win: return {"fight_win", MakeWin};
        case SoundClipId::Lose: return {"fight_lose", MakeLose};
        case SoundClipId::KO: return {"ko", MakeKO};
        case SoundClipId::GymMusic: return {"music_gym", MakeGymMusic};
        case SoundClipId::FightMusic: return {"music_fight", MakeFightMusic};
    }
    return {"silence", [] { return std::vector<float>(1, 0.f); }};
}

}  // namespace

// Runs the whole recipe on each call and stores nothing; Get is the one that keeps the result.
std::shared_ptr<eng::AudioClip> SoundClips::Synthesize(SoundClipId id) {
    const ClipSpec spec = SpecOf(id);
    return eng::AudioClip::Create(spec.name, spec.make(), kFrequency);
}

eng::AudioClipPtr SoundClips::Get(SoundClipId id) {
    static std::mutex mutex;
    static std::array<eng::AudioClipPtr, kAll.size()> made;
    // The enum value is the table index, so ids must run from 0 without gaps and kAll must list
    // each one. A negative id becomes a huge unsigned number, and the one check below catches it
    // too.
    const auto index = static_cast<std::size_t>(id);
    if (index >= made.size()) return nullptr;
    // Held during synthesis, so no clip is made twice, but a thread asking for another clip waits
    // as well.
    std::lock_guard lock(mutex);
    if (!made[index]) made[index] = Synthesize(id);
    return made[index];
}

}  // namespace ironpulse
