#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"

namespace eng::sdl {

namespace {

// Seconds a gain change (or a stop) takes to glide through, so that volume steps and
// cut-offs never click.
constexpr float kGlideSeconds = 0.005f;

// Several channels at full volume can add up past full scale: above the knee the
// peaks are rounded off instead of being cut flat.
float Limit(float x) {
    constexpr float knee = 0.8f;
    const float a = std::abs(x);
    if (a <= knee) return x;
    return std::copysign(knee + (1.f - knee) * std::tanh((a - knee) / (1.f - knee)), x);
}

}  // namespace

SdlAudioOutput::SdlAudioOutput() { OpenDevice(); }

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave the callback
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<IAudioOutput> SdlAudioOutput::Open() {
    auto out = std::make_shared<SdlAudioOutput>();
    if (out->isOpen()) return out;
    Debug::LogError("Audio: no device could be opened (" + out->error() + "); the game plays silently");
    return std::make_shared<NullAudioOutput>();
}

bool SdlAudioOutput::OpenDevice() {
    auto tryOpen = [this]() {
        // SDL counts these: the front end may hold the subsystem too.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        subsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = kFrequency;
        want.format = AUDIO_F32SYS;
        want.channels = kChannels;
        want.samples = 1024;
        want.callback = &SdlAudioOutput::AudioCallback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to the device, the mixer always sees float stereo.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) {
            error_ = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem_ = false;
            return false;
        }
        frequency_ = have.freq > 0 ? have.freq : kFrequency;
        const char* name = SDL_GetCurrentAudioDriver();
        driver_ = name ? name : "";
        error_.clear();
        SDL_PauseAudioDevice(device_, 0);
        return true;
    };

    if (tryOpen()) return true;
    const std::string first = error_;
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        // Someone else holds the subsystem on its driver; switching drivers would close
        // their devices under them.
        error_ = first;
        return false;
    }
    // SDL does not fall back by itself. The driver is chosen when the subsystem starts,
    // and an SDL_AUDIODRIVER that just failed would win over a plain hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool ok = tryOpen();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (ok) {
        Debug::Log("Audio: no sound device (" + first + "); mixing on the silent driver");
    } else {
        error_ = first + "; silent driver: " + error_;
    }
    return ok;
}

void SdlAudioOutput::Lock() const {
    if (device_) SDL_LockAudioDevice(device_);
}
void SdlAudioOutput::Unlock() const {
    if (device_) SDL_UnlockAudioDevice(device_);
}

SdlAudioOutput::Voice* SdlAudioOutput::FindLocked(VoiceId voice) {
    if (voice == 0) return nullptr;
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}
const SdlAudioOutput::Voice* SdlAudioOutput::FindLocked(VoiceId voice) const {
    return const_cast<SdlAudioOutput*>(this)->FindLocked(voice);
}

VoiceId SdlAudioOutput::Start(AudioClipPtr clip, float gain, bool loop) {
    if (!device_ || !clip || clip->samples.empty()) return 0;
    AudioClipPtr released;  // freed after the lock, on this thread
    Lock();
    std::size_t slot = voices_.size();
    for (std::size_t i = 0; i < voices_.size() && slot == voices_.size(); ++i)
        if (!voices_[i].active) slot = i;
    if (slot == voices_.size()) {
        // Full: the oldest sound gives way, a one-shot before a loop.
        auto older = [](const Voice& a, const Voice& b) {
            if (a.loop != b.loop) return !a.loop;
            return a.id < b.id;  // a stopping voice has id 0 and goes first
        };
        slot = static_cast<std::size_t>(std::min_element(voices_.begin(), voices_.end(), older) - voices_.begin());
    }
    Voice& v = voices_[slot];
    const VoiceId id = nextId_++;
    v.id = id;
    v.active = true;
    v.stopping = false;
    v.data = clip->samples.data();
    v.length = clip->samples.size();
    v.position = 0;
    v.step = static_cast<double>(clip->frequency) / frequency_;
    v.gain = std::clamp(gain, 0.f, 1.f);
    v.current = v.gain;  // the clip fades in by itself
    v.loop = loop;
    released = std::exchange(owners_[slot], std::move(clip));
    Unlock();
    return id;
}

void SdlAudioOutput::Stop(VoiceId voice) {
    Lock();
    if (Voice* v = FindLocked(voice)) {
        v->id = 0;
        v->stopping = true;
    }
    Unlock();
}

void SdlAudioOutput::SetGain(VoiceId voice, float gain) {
    Lock();
    if (Voice* v = FindLocked(voice)) v->gain = std::clamp(gain, 0.f, 1.f);
    Unlock();
}

void SdlAudioOutput::SetLoop(VoiceId voice, bool loop) {
    Lock();
    if (Voice* v = FindLocked(voice)) v->loop = loop;
    Unlock();
}

bool SdlAudioOutput::IsPlaying(VoiceId voice) const {
    Lock();
    const Voice* v = FindLocked(voice);
    const bool playing = v && v->active && !v->stopping;
    Unlock();
    return playing;
}

void SdlAudioOutput::AudioCallback(void* self, std::uint8_t* stream, int len) {
    const int frames = len / static_cast<int>(sizeof(float) * kChannels);
    static_cast<SdlAudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioOutput::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.f);
    const float glide = 1.f / (kGlideSeconds * static_cast<float>(frequency_));
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const double length = static_cast<double>(v.length);
        for (int f = 0; f < frames; ++f) {
            const float target = v.stopping ? 0.f : v.gain;
            if (v.current < target)
                v.current = std::min(target, v.current + glide);
            else if (v.current > target)
                v.current = std::max(target, v.current - glide);
            if (v.stopping && v.current <= 0.f) {
                v.active = false;
                break;
            }
            const auto i = static_cast<std::uint64_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            const float a = v.data[i];
            const float b = i + 1 < v.length ? v.data[i + 1] : (v.loop ? v.data[0] : 0.f);
            const float s = (a + (b - a) * frac) * v.current;
            out[f * kChannels] += s;
            out[f * kChannels + 1] += s;
            v.position += v.step;
            if (v.position >= length) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                v.position = std::fmod(v.position, length);
            }
        }
    }
    for (int k = 0; k < frames * kChannels; ++k) out[k] = Limit(out[k]);
}

}  // namespace eng::sdl
