#pragma once
// Sound in the engine: clips (mono float samples), the AudioSource component that
// plays them, and the mixer port the platform fills in. Game code only ever talks to
// AudioSource; which mixer is behind it (a sound card, a file, nothing) is decided
// at start-up through Audio::SetOutput.
//
// Sources run on the real clock: slow motion changes the game's time scale, never
// the speed of a sound.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {

class AudioClip {
public:
    static constexpr int kDefaultFrequency = 44100;

    std::string name;
    int frequency = kDefaultFrequency;  // samples per second
    std::vector<float> samples;         // mono, nominally within [-1, 1]

    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int frequency = kDefaultFrequency);
    std::size_t sampleCount() const { return samples.size(); }
    // Seconds.
    double length() const {
        return frequency > 0 ? static_cast<double>(samples.size()) / frequency : 0.0;
    }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// One playing clip inside a mixer; 0 is "none".
using VoiceId = std::uint64_t;

// The world's mixer. Every call comes from the main thread.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // Starts the clip from its first sample at `gain` (0..1); returns 0 when nothing can play.
    virtual VoiceId Start(AudioClipPtr clip, float gain, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // False once a voice that does not loop has played its last sample, or after Stop.
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

// Plays nothing, but keeps the books as if it did: a voice ends when its clip's
// length has passed on the world's real clock, so headless runs and tests see
// sources finish exactly as they would with a sound card.
class NullAudioOutput final : public IAudioOutput {
public:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        float gain = 0;
        bool loop = false;
        double startedAt = 0;
    };

    // `now` gives seconds; the default reads the current world's unscaled time.
    explicit NullAudioOutput(std::function<double()> now = {});

    VoiceId Start(AudioClipPtr clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    bool IsPlaying(VoiceId voice) const override;

    // Inspection: a voice still playing, or nullptr.
    const Voice* Find(VoiceId voice) const;
    // Every voice still playing, oldest first.
    std::vector<Voice> Playing() const;

private:
    double Now() const;
    bool Finished(const Voice& v) const;
    void Prune();

    std::function<double()> now_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

// Where AudioSources send their sound. Set once at start-up by the app (the SDL mixer)
// and by tests that look at what played; the silent output until then.
struct Audio {
    static void SetOutput(std::shared_ptr<IAudioOutput> output);  // nullptr: back to silence
    static std::shared_ptr<IAudioOutput> Output();

    // Puts an output in place for a scope (tests) and restores the previous one.
    class ScopedOutput {
    public:
        explicit ScopedOutput(std::shared_ptr<IAudioOutput> output);
        ~ScopedOutput();
        ScopedOutput(const ScopedOutput&) = delete;
        ScopedOutput& operator=(const ScopedOutput&) = delete;

    private:
        std::shared_ptr<IAudioOutput> previous_;
    };
};

// A channel that plays one clip at a time, plus fire-and-forget one-shots. Playback
// needs an active, enabled source; hiding or destroying the source stops its sound.
class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    // A copy (an instantiated template) takes the settings, not the sound playing.
    AudioSource(const AudioSource& o);
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip stops what is playing; Play starts the new one.
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]; heard at once
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);  // keeps playing, silently

    // Plays the clip from the start, cutting off whatever this source was playing.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // The clip (not the one-shots) is playing.
    bool isPlaying() const;
    // Plays `clip` over whatever is playing, at volume x volumeScale; the clip keeps going.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.f);

    void OnDisable() override;
    void OnDestroy() override;

private:
    float Gain(float scale = 1.f) const;
    // The voice still belongs to the current output (the output may have been swapped).
    bool Owns(const std::shared_ptr<IAudioOutput>& out) const;

    AudioClipPtr clip_;
    float volume_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;

    VoiceId voice_ = 0;
    struct OneShot { VoiceId id; float scale; };
    std::vector<OneShot> oneShots_;
    std::weak_ptr<IAudioOutput> output_;  // the mixer the voices above live in
};

}  // namespace eng
