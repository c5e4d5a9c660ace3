/*
 * Plays clips through an audio source into a mixer that makes no sound but lists its voices, then
 * compares that list with what the source reports about itself. Playing, stopping, changing the
 * volume and hiding the object show in the list at once, while a clip runs out as the world is
 * advanced along its unscaled clock. The fixture puts the mixer in place as the output before it
 * creates the source, so each test starts silent with a half-second clip loaded.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace eng {
namespace {

// A source on its own object, a silent mixer that keeps the books, and half a second of clip.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log.SetEcho(false);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(beep);
    }

    static AudioClipPtr Clip(const char* name, double seconds) {
        return AudioClip::Create(name, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.25f));
    }
    // A fresh list on each call, in the order the voices were started: the clip at 0, one-shots
    // played after it from 1 on.
    std::vector<NullAudioOutput::Voice> Voices() const { return mixer->Playing(); }
    double Now() const { return world.time.unscaledTime; }

    // Order matters here: scope is built from mixer, so mixer must come before it, and destruction
    // runs backwards, which ends the scope while mixer and world still exist.
    World world;
    std::shared_ptr<NullAudioOutput> mixer = std::make_shared<NullAudioOutput>();
    Audio::ScopedOutput scope{mixer};
    AudioClipPtr beep = Clip("beep", 0.5);
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOnTheRealClockWhateverTheTimeScale) {
    world.time.timeScale = 0.1f;  // slow motion stretches the game, not the sound
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clip, beep);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 1.f);

    // 0.45 s and then 0.55 s of real time straddle the 0.5 s end; the slowed game clock has
    // reached about 0.055 s by then.
    world.Advance(0.45f);
    EXPECT_TRUE(source->isPlaying());
    world.Advance(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndEndsWithThePassUnderWayWhenTheLoopIsLifted) {
    source->SetLoop(true);
    source->Play();
    world.Advance(2.f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Voices().empty());

    source->Play();
    world.Advance(1.2f);          // in its third pass, which ends at 1.5 s
    // Lifting the loop does not cut the pass short: it still sounds at 1.45 s and is over at 1.55
    // s.
    source->SetLoop(false);
    world.Advance(0.25f);
    EXPECT_TRUE(source->isPlaying());
    world.Advance(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainStartsOverAndANewClipStopsTheOldOne) {
    source->Play();
    world.Advance(0.3f);
    source->Play();
    ASSERT_EQ(Voices().size(), 1u);
    // A second Play replaces the voice instead of adding one, so the sound begun at 0.3 s now runs
    // to 0.8 s.
    EXPECT_DOUBLE_EQ(Voices()[0].startedAt, Now());
    world.Advance(0.3f);  // past the end of the first start
    EXPECT_TRUE(source->isPlaying());

    source->SetClip(Clip("other", 1.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Voices().empty());
    source->Play();
    EXPECT_EQ(Voices()[0].clip->name, "other");
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheVoiceWhilePlaying) {
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.5f);
    source->SetVolume(0.2f);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.2f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.f);
    EXPECT_TRUE(source->isPlaying());  // muted, not stopped
    source->SetMute(false);
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.2f);

    const std::vector<std::pair<float, float>> clamped = {{3.f, 1.f}, {-1.f, 0.f}, {0.75f, 0.75f}};
    for (auto [asked, kept] : clamped) {
        source->SetVolume(asked);
        EXPECT_FLOAT_EQ(source->volume(), kept) << asked;
        EXPECT_FLOAT_EQ(Voices()[0].gain, kept) << asked;
    }
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipFollowTheVolumeAndStopWithTheSource) {
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->Play();
    AudioClipPtr hit = Clip("hit", 0.2);
    source->PlayOneShot(hit, 0.5f);
    source->PlayOneShot(hit, 0.5f);
    ASSERT_EQ(Voices().size(), 3u);
    // A one-shot's own scale is multiplied by the source's volume, 0.8 * 0.5 = 0.4, and is
    // remembered: at volume 0.4 the voices go to 0.2.
    EXPECT_FLOAT_EQ(Voices()[1].gain, 0.4f);
    source->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(Voices()[2].gain, 0.2f);

    world.Advance(0.25f);  // the one-shots are over, the clip goes on
    EXPECT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(source->isPlaying());

    source->PlayOneShot(hit);
    source->Stop();
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, HiddenOrDestroyedSourcesFallSilentAndAHiddenOneCannotStart) {
    // Looping, so the clip cannot run out by itself and the silence must come from hiding or
    // destroying the object.
    source->SetLoop(true);
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_TRUE(Voices().empty());
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->PlayOneShot(beep);
    EXPECT_TRUE(Voices().empty());
    EXPECT_TRUE(world.log.Contains("Can not play a disabled audio source on 'Speaker'"));

    source->gameObject()->SetActive(true);
    source->Play();
    Destroy(source->gameObject());
    world.Step(1.f / 60.f);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotTheSound) {
    source->SetVolume(0.3f);
    source->SetLoop(true);
    source->Play();
    AudioSource* copy = Instantiate(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), beep);
    EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
    EXPECT_TRUE(copy->loop());
    EXPECT_FALSE(copy->isPlaying());
    copy->Stop();  // must not reach the original's voice
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SwappingTheMixerLeavesNoSourceBelievingItPlays) {
    source->SetLoop(true);
    source->Play();
    auto other = std::make_shared<NullAudioOutput>();
    // The running voice belonged to the first mixer; the source does not carry it over and needs a
    // new Play to be heard in the second.
    Audio::SetOutput(other);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(other->Playing().size(), 1u);
    Audio::SetOutput(nullptr);  // back to a silent default, never to nothing
    ASSERT_NE(Audio::Output(), nullptr);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace eng
