/*
 * Runs the audio output against SDL's dummy and disk drivers, chosen through environment
 * variables, so no sound hardware is needed. On the dummy driver the tests ask voices whether they
 * still play; on the disk driver the output writes raw samples to a file, which the tests then
 * measure. The variables must be in place before the output is constructed, and the file is read
 * only once the inner scope has destroyed the output. Mixing runs in real time, hence the waits
 * and sleeps between calls.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/World.h"
#include "services/SoundClips.h"

namespace eng::sdl {
namespace {

using namespace std::chrono_literals;

// Puts an environment variable in place for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer getenv returned. had_ keeps a
        // variable that was set but empty apart from one that was not set.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// The audio thread runs in real time: wait for it, but never for ever.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    const auto until = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so even a zero limit gets one check.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

AudioClipPtr Constant(float value, double seconds) {
    // Mono at 44100 samples a second: 0.1 s gives 4410 samples, 0.01 s gives 441.
    return AudioClip::Create("dc", std::vector<float>(static_cast<std::size_t>(seconds * 44100), value));
}

// Interleaved stereo floats as the disk driver writes them.
std::vector<float> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The division drops a trailing partial float, and the copy below takes only whole ones.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override { world.log.SetEcho(false); }
    // Removing a file that was never written is no error, so tests without the disk driver need no
    // special case.
    void TearDown() override { std::filesystem::remove(file); }

    World world;
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("ironpulse-audio-" + std::to_string(::getpid()) + ".raw");
};

TEST_F(SdlAudioOutputTest, OnTheSilentDriverVoicesStillEndInRealTime) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioOutput out;
    ASSERT_TRUE(out.isOpen()) << out.error();
    EXPECT_EQ(out.driver(), "dummy");

    const VoiceId shortOne = out.Start(Constant(0.5f, 0.1), 1.f, false);
    const VoiceId loop = out.Start(Constant(0.5f, 0.1), 1.f, true);
    ASSERT_TRUE(out.IsPlaying(shortOne));
    EXPECT_TRUE(WaitFor([&] { return !out.IsPlaying(shortOne); }));
    // Two more clip lengths, so a loop that ended after one or two passes would show.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(out.IsPlaying(loop));
    out.Stop(loop);
    EXPECT_FALSE(out.IsPlaying(loop));
    EXPECT_EQ(out.Start(nullptr, 1.f, false), 0u);
}

TEST_F(SdlAudioOutputTest, ADriverThatCannotStartFallsBackToTheSilentOneAndLeavesTheChoiceAlone) {
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        SdlAudioOutput out;
        ASSERT_TRUE(out.isOpen()) << out.error();
        EXPECT_EQ(out.driver(), "dummy");
        EXPECT_TRUE(world.log.Contains("mixing on the silent driver"));
    }
    // The fallback was for that one start: the next one takes the driver asked for.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv target("SDL_DISKAUDIOFILE", file.string());
    SdlAudioOutput out;
    ASSERT_TRUE(out.isOpen()) << out.error();
    EXPECT_EQ(out.driver(), "disk");
}

TEST_F(SdlAudioOutputTest, APlayedClickEndsUpInTheOutputAtItsGain) {
    eng::AudioClipPtr click = ironpulse::SoundClips::Get(ironpulse::SoundClipId::Click);
    float clipPeak = 0;
    for (float s : click->samples) clipPeak = std::max(clipPeak, std::abs(s));
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv target("SDL_DISKAUDIOFILE", file.string());
        SdlAudioOutput out;
        ASSERT_TRUE(out.isOpen()) << out.error();
        ASSERT_EQ(out.driver(), "disk");
        const VoiceId voice = out.Start(click, 0.5f, false);
        ASSERT_TRUE(WaitFor([&] { return !out.IsPlaying(voice); }));
        std::this_thread::sleep_for(100ms);  // the buffer holding the end reaches the file
    }
    const std::vector<float> samples = ReadSamples(file);
    // Each mono sample becomes a left and a right float; strictly more means output went on past
    // the clip.
    ASSERT_GT(samples.size(), click->samples.size() * 2);
    float peak = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        ASSERT_TRUE(std::isfinite(samples[i]));
        ASSERT_FLOAT_EQ(samples[i], samples[i + 1]) << "mono clips play alike on both sides";
        peak = std::max(peak, std::abs(samples[i]));
    }
    EXPECT_NEAR(peak, 0.5f * clipPeak, 0.01f);
    EXPECT_FLOAT_EQ(samples.back(), 0.f);  // and then silence
}

TEST_F(SdlAudioOutputTest, ALoopGoesOnAtTheGainItIsGivenAndStopsWithoutAClick) {
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv target("SDL_DISKAUDIOFILE", file.string());
        SdlAudioOutput out;
        ASSERT_TRUE(out.isOpen()) << out.error();
        // A 10 ms clip: the loop wraps dozens of times.
        const VoiceId voice = out.Start(Constant(0.5f, 0.01), 1.f, true);
        std::this_thread::sleep_for(250ms);
        out.SetGain(voice, 0.2f);
        std::this_thread::sleep_for(250ms);
        out.Stop(voice);
        std::this_thread::sleep_for(150ms);
    }
    const std::vector<float> samples = ReadSamples(file);
    ASSERT_FALSE(samples.empty());
    // Starting firstSound at the end keeps the jump check off until something is heard.
    std::size_t loud = 0, quiet = 0, firstSound = samples.size(), lastSound = 0;
    float biggestJump = 0;
    for (std::size_t i = 0; i < samples.size(); i += 2) {
        // Clip level times gain: 0.5 at gain 1 here, 0.5 * 0.2 = 0.1 below.
        if (std::abs(samples[i] - 0.5f) < 1e-4f) ++loud;
        if (std::abs(samples[i] - 0.1f) < 1e-4f) ++quiet;
        if (samples[i] != 0.f) lastSound = i, firstSound = std::min(firstSound, i);
        // The clip's own start is a step (it has no fade-in); everything after is the mixer's.
        if (i > firstSound) biggestJump = std::max(biggestJump, std::abs(samples[i] - samples[i - 2]));
    }
    // 4410 frames are 0.1 s out of the 0.25 s slept, which leaves room for buffering and the
    // glide.
    EXPECT_GT(loud, 44100u / 10) << "a steady level for the first quarter second";
    EXPECT_GT(quiet, 44100u / 10) << "the new gain heard from then on";
    EXPECT_LT(lastSound + 2, samples.size()) << "silence after the stop";
    // A hard gain change would jump by 0.4 and a hard stop by 0.1; the constant clip adds no jump
    // where it wraps.
    EXPECT_LT(biggestJump, 0.01f) << "gain changes and the stop glide, they do not step";
}

}  // namespace
}  // namespace eng::sdl
