/*
 * Connects AudioSource components to one replaceable mixer, with a silent mixer that tracks voices
 * by clock alone. A source asks Audio for the current output, starts a voice there and keeps the
 * voice id together with a weak reference to that output. Ids mean something only inside the mixer
 * that issued them, so a source compares its remembered output with the current one before using
 * an id on it. Finished voices in the silent mixer are filtered out on lookup and erased at the
 * next Start.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/Log.h"
#include "engine/World.h"

namespace eng {

// ---- AudioClip ----------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples = std::move(samples);
    clip->frequency = frequency > 0 ? frequency : kDefaultFrequency;
    return clip;
}

// ---- NullAudioOutput ----------------------------------------------------------

NullAudioOutput::NullAudioOutput(std::function<double()> now) : now_(std::move(now)) {}

// Clock order: the injected function, then the current world's unscaled time, then the steady
// clock when there is no world.
double NullAudioOutput::Now() const {
    if (now_) return now_();
    if (World* w = World::TryGet()) return w->time.unscaledTime;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool NullAudioOutput::Finished(const Voice& v) const {
    if (v.loop) return false;
    const double t = Now();
    // A clock that went back (a new world) cannot have played the clip either.
    return t < v.startedAt || t - v.startedAt >= v.clip->length();
}

void NullAudioOutput::Prune() {
    std::erase_if(voices_, [this](const Voice& v) { return Finished(v); });
}

VoiceId NullAudioOutput::Start(AudioClipPtr clip, float gain, bool loop) {
    // Refusing a null clip here is what lets Finished and SetLoop use v.clip unchecked. Ids count
    // up from 1, so 0 stays free to mean no voice.
    if (!clip || clip->samples.empty()) return 0;
    Prune();
    Voice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.gain = std::clamp(gain, 0.f, 1.f);
    v.loop = loop;
    v.startedAt = Now();
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void NullAudioOutput::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioOutput::SetGain(VoiceId voice, float gain) {
    for (auto& v : voices_)
        if (v.id == voice) v.gain = std::clamp(gain, 0.f, 1.f);
}

void NullAudioOutput::SetLoop(VoiceId voice, bool loop) {
    for (auto& v : voices_) {
        if (v.id != voice) continue;
        if (v.loop && !loop) {
            // Leaving a loop: the pass under way is the last one.
            const double len = v.clip->length();
            const double played = Now() - v.startedAt;
            // Moves the start forward by the whole passes played. With a 2 second clip and 5
            // seconds played, the start moves by 4, leaving 1 second to go; without this, Finished
            // would see 5 >= 2 and end the voice at once.
            if (len > 0 && played > 0) v.startedAt += len * static_cast<double>(static_cast<long long>(played / len));
        }
        v.loop = loop;
    }
}

const NullAudioOutput::Voice* NullAudioOutput::Find(VoiceId voice) const {
    for (auto& v : voices_)
        if (v.id == voice && !Finished(v)) return &v;
    return nullptr;
}

bool NullAudioOutput::IsPlaying(VoiceId voice) const { return voice != 0 && Find(voice) != nullptr; }

std::vector<NullAudioOutput::Voice> NullAudioOutput::Playing() const {
    std::vector<Voice> out;
    for (auto& v : voices_)
        if (!Finished(v)) out.push_back(v);
    return out;
}

// ---- Audio (the output holder) -------------------------------------------------

namespace {
// Created on first use and never null, since SetOutput replaces null with a new silent output.
std::shared_ptr<IAudioOutput>& CurrentOutput() {
    static std::shared_ptr<IAudioOutput> output = std::make_shared<NullAudioOutput>();
    return output;
}
}  // namespace

void Audio::SetOutput(std::shared_ptr<IAudioOutput> output) {
    CurrentOutput() = output ? std::move(output) : std::make_shared<NullAudioOutput>();
}

std::shared_ptr<IAudioOutput> Audio::Output() { return CurrentOutput(); }

// The old output is saved in the initialiser, before the body replaces it; nested scopes therefore
// restore in reverse order.
Audio::ScopedOutput::ScopedOutput(std::shared_ptr<IAudioOutput> output) : previous_(Audio::Output()) {
    Audio::SetOutput(std::move(output));
}
Audio::ScopedOutput::~ScopedOutput() { Audio::SetOutput(std::move(previous_)); }

// ---- AudioSource ---------------------------------------------------------------

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour<AudioSource>(o), clip_(o.clip_), volume_(o.volume_), loop_(o.loop_), mute_(o.mute_) {}

// Clamped after scaling: volume 0.5 with scale 3 gives 1, not 1.5.
float AudioSource::Gain(float scale) const { return mute_ ? 0.f : std::clamp(volume_ * scale, 0.f, 1.f); }

bool AudioSource::Owns(const std::shared_ptr<IAudioOutput>& out) const {
    return out && !output_.expired() && output_.lock() == out;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (voice_) {
        // Uses the mixer the voice was started in, even if another is current by now. One-shots
        // play on.
        if (auto out = output_.lock()) out->Stop(voice_);
        voice_ = 0;
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    auto out = Audio::Output();
    if (!Owns(out)) return;
    if (voice_) out->SetGain(voice_, Gain());
    // Each one-shot keeps its own scale, so its gain can be worked out anew: volume 0.5 and scale
    // 0.5 give 0.25.
    for (auto& s : oneShots_) out->SetGain(s.id, Gain(s.scale));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Setting the unchanged volume again sends the new gain to the clip and the one-shots; volume_
    // survives muting.
    SetVolume(volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    auto out = Audio::Output();
    if (voice_ && Owns(out)) out->SetLoop(voice_, loop);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source" +
                          (gameObject() ? " on '" + gameObject()->Path() + "'" : std::string()));
        return;
    }
    auto out = Audio::Output();
    // Ownership must be tested before output_ is overwritten below, or an id from an earlier mixer
    // could stop an unrelated voice in this one.
    if (voice_ && Owns(out)) out->Stop(voice_);
    voice_ = 0;
    if (!Owns(out)) oneShots_.clear();  // those lived in a mixer that is gone
    output_ = out;
    if (clip_) voice_ = out->Start(clip_, Gain(), loop_);
}

void AudioSource::Stop() {
    // If the mixer no longer exists, there is nothing to stop and the ids are just dropped.
    auto out = output_.lock();
    if (out) {
        if (voice_) out->Stop(voice_);
        for (auto& s : oneShots_) out->Stop(s.id);
    }
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && Owns(Audio::Output()) && Audio::Output()->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with a null audio clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source" +
                          (gameObject() ? " on '" + gameObject()->Path() + "'" : std::string()));
        return;
    }
    auto out = Audio::Output();
    if (!Owns(out)) {
        voice_ = 0;
        oneShots_.clear();
        output_ = out;
    }
    // Drops finished one-shots so the list doesn't grow with every sound. This follows the
    // ownership check, so the ids left all belong to out.
    std::erase_if(oneShots_, [&out](const OneShot& s) { return !out->IsPlaying(s.id); });
    const float scale = std::max(volumeScale, 0.f);
    // The scale is stored rather than the gain, so a one-shot started while muted becomes audible
    // on unmuting. An id of 0 means nothing started and isn't kept.
    if (VoiceId id = out->Start(std::move(clip), Gain(scale), false)) oneShots_.push_back({id, scale});
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
