#pragma once
// The engine's mixer on an SDL audio device: every playing AudioSource is one voice,
// mixed in SDL's audio thread into 32-bit float stereo at 44.1 kHz (SDL converts to
// whatever the device takes). Without a usable sound card it falls back to SDL's
// silent "dummy" driver, which still runs the mixer in real time, so voices end when
// they would have been heard to. SDL stays out of this header.
//
// The audio thread never allocates and never frees: voices sit in a fixed table, the
// clips they read are kept alive from the main thread, and the two threads share the
// table under SDL's device lock, held only to copy a few numbers.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Audio.h"

namespace eng::sdl {

class SdlAudioOutput final : public IAudioOutput {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 32;

    // Opens the default device; falls back to the silent driver as described above.
    // Check isOpen(): when no device opens at all, nothing plays and every voice ends at once.
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // The SDL output when a device opens, else the engine's silent output (with a log line),
    // ready for eng::Audio::SetOutput.
    static std::shared_ptr<IAudioOutput> Open();

    bool isOpen() const { return device_ != 0; }
    // The SDL driver the device runs on ("pulseaudio", "alsa", "dummy", "disk", ...).
    const std::string& driver() const { return driver_; }
    // Why nothing opened (empty when a device is open).
    const std::string& error() const { return error_; }

    VoiceId Start(AudioClipPtr clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    struct Voice {
        VoiceId id = 0;            // 0 once stopped (the main thread's view)
        bool active = false;       // still being mixed (a stopped voice fades out first)
        const float* data = nullptr;
        std::uint64_t length = 0;  // samples
        double position = 0;       // in clip samples
        double step = 1;           // clip samples per output frame
        float gain = 0;            // wanted
        float current = 0;         // heard; glides towards `gain` so changes never click
        bool loop = false;
        bool stopping = false;
    };

    // SDL's callback, with the device locked: overwrites `len` bytes of interleaved floats.
    static void AudioCallback(void* self, std::uint8_t* stream, int len);
    void Mix(float* out, int frames);
    bool OpenDevice();
    void Lock() const;
    void Unlock() const;
    Voice* FindLocked(VoiceId voice);
    const Voice* FindLocked(VoiceId voice) const;

    std::uint32_t device_ = 0;
    bool subsystem_ = false;  // our reference on SDL's audio subsystem
    std::string driver_, error_;
    int frequency_ = kFrequency;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<AudioClipPtr, kMaxVoices> owners_{};  // main thread only
    VoiceId nextId_ = 1;
};

}  // namespace eng::sdl
