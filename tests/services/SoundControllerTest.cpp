/*
 * Checks how sound effects, fight sounds and music respond to settings, events, videos and scene
 * changes, and then examines the synthesized clips themselves. The controller plays into a
 * NullAudioOutput, whose voices show which clip is playing and at what gain. Settings are stored
 * as preferences and take effect when something reads them: an effect being played, OnChangeMusic,
 * or the end of a video. Time moves only when a test steps the world, so fades can be checked at
 * exact moments.
 */
#include "services/SoundController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "services/SoundClips.h"

namespace ironpulse {
namespace {

// Fine steps, so that the 0.02 s fade steps fall where they would on a fast device.
constexpr float kStep = 0.005f;

// Gives each test a fresh world, mixer and controller.
class SoundControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log.SetEcho(false);
        controller = SoundController::Create();
        world.Step(kStep);  // Start
    }

    // What the mixer plays on a channel right now (nullptr: nothing).
    const eng::NullAudioOutput::Voice* On(const eng::Ref<eng::AudioSource>& channel) const {
        // Voices are matched by clip, not by channel, so the answer is reliable only while no
        // other channel plays the same clip.
        if (!channel->isPlaying()) return nullptr;
        for (const auto& v : mixer->Playing())
            if (v.clip == channel->clip()) return mixer->Find(v.id);
        return nullptr;
    }
    std::string ClipOn(const eng::Ref<eng::AudioSource>& channel) const {
        const auto* v = On(channel);
        // A readable word instead of a null pointer, so a silent channel fails a comparison with a
        // clear message.
        return v ? v->clip->name : std::string("(silent)");
    }
    float MusicVolume() const { return controller->audioMusic->volume(); }
    // 0 means on and other values mean off. This only stores the values; music that is already
    // playing does not change until ChangeMusic().
    static void Settings(int music, int sound) {
        eng::PlayerPrefs::SetInt("musicState", music);
        eng::PlayerPrefs::SetInt("soundState", sound);
    }
    // Goes through the dispatcher and not straight to the controller, so the tests also cover its
    // registration as a listener.
    void ChangeMusic() { EventDispatcher::Instance()->PostEvent(EventID::OnChangeMusic, true); }
    void Advance(float seconds) { world.Advance(seconds, kStep); }

    eng::World world;
    std::shared_ptr<eng::NullAudioOutput> mixer = std::make_shared<eng::NullAudioOutput>();
    // Must stand after mixer, which it is built from. Members are destroyed in reverse order, so
    // it goes before the mixer and the world.
    eng::Audio::ScopedOutput scope{mixer};
    // Not owned: it dangles once its game object has been destroyed.
    SoundController* controller = nullptr;
};

TEST_F(SoundControllerTest, StartsSilentKeptAcrossScenesAndIsGoneWithItsObject) {
    EXPECT_EQ(SoundController::Instance.get(), controller);
    EXPECT_EQ(controller->gameObject()->scene(), &world.scenes.persistentScene());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    EXPECT_TRUE(mixer->Playing().empty());

    eng::Destroy(controller->gameObject());
    // The destruction is complete after this step. A listener left behind would be called on a
    // dead object at the next music change.
    world.Step(kStep);
    EXPECT_EQ(SoundController::Instance, nullptr);
    EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::OnChangeMusic, DispatcherType::Normal), 0u);
}

TEST_F(SoundControllerTest, EffectsPlayAtTheVolumeOfTheSoundSettingReadAtEachPlay) {
    struct Case { int soundState; float volume; };
    // 7 shows that any value but 0 counts as off. A muted effect still gets a voice, with gain 0,
    // which is why On() must not be null.
    for (Case c : {Case{0, 1.f}, Case{1, 0.f}, Case{7, 0.f}}) {
        Settings(0, c.soundState);
        controller->PlaySound(1);
        ASSERT_NE(On(controller->audioSound), nullptr) << c.soundState;
        EXPECT_EQ(ClipOn(controller->audioSound), "click");
        EXPECT_FLOAT_EQ(On(controller->audioSound)->gain, c.volume) << c.soundState;

        controller->PlayFightSoundByClip(controller->ac_punch);  // shares the effects setting
        ASSERT_NE(On(controller->audioFightSound), nullptr);
        EXPECT_EQ(ClipOn(controller->audioFightSound), "punch");
        EXPECT_FLOAT_EQ(On(controller->audioFightSound)->gain, c.volume) << c.soundState;
    }
}

TEST_F(SoundControllerTest, ASecondEffectOnAChannelCutsTheFirstWhileOtherChannelsPlayOn) {
    controller->PlayFightSoundByClip(controller->ac_bell);
    controller->PlaySound(1);
    controller->PlaySound(2);
    EXPECT_EQ(ClipOn(controller->audioSound), "menu");
    controller->PlaySoundByClip(controller->ac_fight_win);
    EXPECT_EQ(ClipOn(controller->audioSound), "fight_win");
    EXPECT_EQ(ClipOn(controller->audioFightSound), "bell");
    // One voice for each channel: bell and fight_win. Had the cut clips played on, click and menu
    // would make it four.
    EXPECT_EQ(mixer->Playing().size(), 2u);

    controller->PlayFightSoundByClip(controller->ac_KO);
    EXPECT_EQ(ClipOn(controller->audioFightSound), "ko");
    EXPECT_EQ(mixer->Playing().size(), 2u);
}

TEST_F(SoundControllerTest, AnUnknownSoundOrTrackIsLoggedAndChangesNothing) {
    // A valid sound goes first, so there is something that the rejected calls could wrongly cut.
    controller->PlaySound(1);
    controller->PlaySound(3);
    controller->PlaySound(-1);
    controller->PlayMusicBgr(2);
    EXPECT_TRUE(world.log.Contains("there is no sound 3"));
    EXPECT_TRUE(world.log.Contains("there is no sound -1"));
    EXPECT_TRUE(world.log.Contains("there is no music track 2"));
    EXPECT_EQ(ClipOn(controller->audioSound), "click");
    EXPECT_FALSE(controller->audioMusic->isPlaying());
}

// Ten steps of 0.02 s take 0.2 s. The tolerance of 0.11 at the halfway point allows one step of
// 0.1 either way, and 0.25 s is past the end.
TEST_F(SoundControllerTest, OnChangeMusicStartsTheGymTrackAndFadesItInInTenSteps) {
    ChangeMusic();
    EXPECT_EQ(ClipOn(controller->audioMusic), "music_gym");
    EXPECT_TRUE(controller->audioMusic->loop());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);

    Advance(0.1f);  // five steps
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.11f);
    Advance(0.15f);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(On(controller->audioMusic)->gain, 1.f);
    EXPECT_FALSE(controller->delayVolume);  // the fade has ended
}

// A frame lasts about 0.0167 s and a step 0.02 s. If each step waited for a whole new frame count,
// it would take two frames, and the fade about 0.33 s. Six frames must therefore give five steps,
// or 0.5.
TEST_F(SoundControllerTest, AFadeTakesAboutAFifthOfASecondAtSixtyFramesASecond) {
    ChangeMusic();
    // Whole 60 fps frames: each is shorter than a fade step, and the steps still keep time.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(1.f / 60);
    };
    frames(6);  // 0.1 s
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.001f);
    frames(6);  // 0.2 s
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
    frames(2);  // the next step finds nothing left to do
    EXPECT_FALSE(controller->delayVolume);

    Settings(1, 0);
    ChangeMusic();
    frames(12);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
}

TEST_F(SoundControllerTest, SwitchingMusicOffMidFadeRestartsTheTrackAndFadesDownFromWhereItWas) {
    ChangeMusic();
    Advance(0.1f);
    const float reached = MusicVolume();
    // The bounds make sure the fade is really under way, with room below for a full step and room
    // above for a jump to be noticed.
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 0.9f);

    Settings(1, 0);
    ChangeMusic();  // as the settings popup does
    // A start time equal to the present shows that the track began again at this event.
    EXPECT_DOUBLE_EQ(On(controller->audioMusic)->startedAt, world.time.unscaledTime);
    EXPECT_FLOAT_EQ(MusicVolume(), reached);  // no jump
    // 0.03 s covers the step at 0.02 s but not the one at 0.04 s.
    Advance(0.03f);  // one step
    EXPECT_NEAR(MusicVolume(), reached - 0.1f, 1e-4f);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    EXPECT_EQ(ClipOn(controller->audioMusic), "music_gym");  // silent, still playing

    Settings(0, 0);
    ChangeMusic();
    Advance(0.3f);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
}

// Off means silent, not stopped: the voice exists and can be faded up later.
TEST_F(SoundControllerTest, WithMusicOffTheTrackPlaysAtVolumeZero) {
    Settings(1, 0);
    ChangeMusic();
    Advance(0.5f);
    EXPECT_EQ(ClipOn(controller->audioMusic), "music_gym");
    EXPECT_FLOAT_EQ(On(controller->audioMusic)->gain, 0.f);
}

TEST_F(SoundControllerTest, TheMatchIntroTakesTheFightTrackAndTheGymStartBringsTheGymTrackBack) {
    ChangeMusic();
    Advance(0.3f);
    controller->PlayMusicBgr(1);
    EXPECT_EQ(ClipOn(controller->audioMusic), "music_fight");
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);  // already faded in: the new track keeps the volume
    ChangeMusic();
    EXPECT_EQ(ClipOn(controller->audioMusic), "music_gym");
    // Both tracks use the same channel, so the fight track is gone and not merely covered.
    EXPECT_EQ(mixer->Playing().size(), 1u);
}

TEST_F(SoundControllerTest, ARewardedVideoSilencesEffectsAndMusicAndTheSettingsDecideWhatComesBack) {
    struct Case { int music, sound; float musicAfter, soundAfter; };
    // A level other than 1 shows that the music returns to this setting and not to a fixed full
    // volume.
    controller->volumeMusic = 0.8f;
    for (Case c : {Case{0, 0, 0.8f, 1.f}, Case{1, 0, 0.f, 1.f}, Case{0, 1, 0.8f, 0.f}, Case{1, 1, 0.f, 0.f}}) {
        Settings(c.music, c.sound);
        ChangeMusic();
        Advance(0.3f);
        // Sets both effect channels to volume 1, so that the 0 seen later must come from
        // SetSoundAds(true). The music is untouched, since no event is posted.
        Settings(0, 0);  // effects at full volume before the video
        controller->PlaySound(1);
        controller->PlayFightSoundByClip(controller->ac_bell);
        // Put back before the video, because its end reads the settings. For music 0 and sound 1,
        // the music returns at 0.8 and the effects stay at 0.
        Settings(c.music, c.sound);

        controller->SetSoundAds(true);
        EXPECT_FLOAT_EQ(controller->audioSound->volume(), 0.f);
        EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
        EXPECT_FLOAT_EQ(controller->audioFightSound->volume(), 1.f);  // left alone

        controller->SetSoundAds(false);  // at once, no fade
        EXPECT_FLOAT_EQ(MusicVolume(), c.musicAfter) << c.music << c.sound;
        EXPECT_FLOAT_EQ(controller->audioSound->volume(), c.soundAfter) << c.music << c.sound;
    }
}

// The video starts about two steps into the fade. The eight steps left would bring the volume up
// again, so half a second is allowed to pass before checking for 0.
TEST_F(SoundControllerTest, AFadeUnderWayDoesNotBringTheMusicBackDuringAVideo) {
    ChangeMusic();
    Advance(0.05f);
    controller->SetSoundAds(true);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    controller->SetSoundAds(false);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
}

TEST_F(SoundControllerTest, ListensToOnChangeMusicOnlyWhileEnabled) {
    auto listeners = [] {
        return EventDispatcher::Instance()->ListenerCount(EventID::OnChangeMusic, DispatcherType::Normal);
    };
    EXPECT_EQ(listeners(), 1u);
    controller->SetEnabled(false);
    EXPECT_EQ(listeners(), 0u);
    ChangeMusic();
    EXPECT_FALSE(controller->audioMusic->isPlaying());

    // Switching on, off and on again must leave one listener; a registration left over would make
    // it two.
    controller->SetEnabled(true);
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    EXPECT_EQ(listeners(), 1u);
    ChangeMusic();
    EXPECT_EQ(ClipOn(controller->audioMusic), "music_gym");
}

// The controller made by the loading scene, as the game does.
TEST(SoundControllerScenes, TheMusicCarriesOnThroughSceneLoadsAndASecondControllerStandsDown) {
    eng::World world;
    world.log.SetEcho(false);
    auto mixer = std::make_shared<eng::NullAudioOutput>();
    eng::Audio::ScopedOutput scope(mixer);
    // Each load of this scene creates a controller, so the second load puts a rival next to the
    // one that was kept.
    world.scenes.Register(0, "Loading", [](eng::Scene&) { SoundController::Create(); });
    world.scenes.Register(1, "Gym", [](eng::Scene&) { eng::GameObject::Create("Room"); });
    world.scenes.LoadScene(0);
    world.Step(kStep);
    world.Step(kStep);
    SoundController* first = SoundController::Instance.get();
    ASSERT_NE(first, nullptr);

    first->PlayMusicBgr(1);
    // The id stands for this one playing of the clip. Comparing clip names would not notice a
    // restart.
    const eng::VoiceId voice = mixer->Playing().at(0).id;
    world.scenes.LoadScene(1);
    world.Advance(0.5f, kStep);
    EXPECT_EQ(SoundController::Instance.get(), first);
    EXPECT_TRUE(mixer->IsPlaying(voice));  // not restarted, not cut

    world.scenes.LoadScene(0);
    world.Advance(0.1f, kStep);
    EXPECT_EQ(SoundController::Instance.get(), first);
    EXPECT_EQ(world.FindObjectsOfType<SoundController>().size(), 1u);
    EXPECT_TRUE(world.log.Contains("SoundController: one is already playing"));
    EventDispatcher::Instance()->PostEvent(EventID::OnChangeMusic, true);
    // If the second controller were still listening, it would start a voice of its own and there
    // would be two.
    ASSERT_EQ(mixer->Playing().size(), 1u);
    EXPECT_EQ(mixer->Playing()[0].clip->name, "music_gym");
}

// ---- The clips -------------------------------------------------------------------

TEST(SoundClipsTest, EveryClipIsAudibleWithinFullScaleAndStartsAndEndsInSilence) {
    std::set<std::string> names;
    for (SoundClipId id : SoundClips::kAll) {
        eng::AudioClipPtr clip = SoundClips::Get(id);
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name);
        EXPECT_TRUE(names.insert(clip->name).second) << "two clips share a name";
        EXPECT_EQ(clip->frequency, 44100);
        // About 23 ms at 44100 samples a second. Being an ASSERT, it also guards front() and
        // back() below.
        ASSERT_GT(clip->samples.size(), 1000u);
        float peak = 0;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        // The peak stays under the full scale of 1.0, so the clip does not distort, yet it is at
        // least 0.5, so it can be heard.
        EXPECT_LE(peak, 0.95f);
        EXPECT_GE(peak, 0.5f);
        // A clip that began or ended away from zero would make an audible click.
        EXPECT_LT(std::abs(clip->samples.front()), 1e-3f);
        EXPECT_LT(std::abs(clip->samples.back()), 1e-3f);
        if (!SoundClips::IsMusic(id)) {
            EXPECT_LT(clip->length(), 2.5);
        }
    }
}

TEST(SoundClipsTest, MusicLoopsAreWholeBarsThatFadeToSilenceBeforeTheSeam) {
    struct Case { SoundClipId id; double seconds; };
    for (Case c : {Case{SoundClipId::GymMusic, 16.0}, Case{SoundClipId::FightMusic, 12.8}}) {
        eng::AudioClipPtr clip = SoundClips::Get(c.id);
        SCOPED_TRACE(clip->name);
        // 16.0 s is 705600 samples and 12.8 s is 564480. 12.8 has no exact binary form, so the
        // product is rounded; cutting it could lose a sample.
        EXPECT_EQ(clip->samples.size(), static_cast<std::size_t>(std::llround(c.seconds * 44100)));
        // Everything has died away in the last 2 ms, so the top of the loop starts from silence.
        double tail = 0;
        // 88 samples are just under 2 ms, counted back from the end.
        for (std::size_t i = 0; i < 88; ++i)
            tail = std::max(tail, static_cast<double>(std::abs(clip->samples[clip->samples.size() - 1 - i])));
        EXPECT_LT(tail, 0.02);
        // And the music goes on all the way: no second of it is silent.
        for (std::size_t start = 0; start + 44100 <= clip->samples.size(); start += 44100) {
            double energy = 0;
            for (std::size_t i = start; i < start + 44100; ++i) energy += clip->samples[i] * clip->samples[i];
            // The root mean square of one second. Only whole seconds are measured: twelve for the
            // 12.8 s loop, without its last 0.8 s.
            EXPECT_GT(std::sqrt(energy / 44100), 0.03) << "second " << start / 44100;
        }
    }
}

TEST(SoundClipsTest, SynthesisIsTheSameEveryTime) {
    for (SoundClipId id : {SoundClipId::Punch, SoundClipId::FightMusic}) {
        auto fresh = SoundClips::Synthesize(id);
        // Compares sample by sample without tolerance, so synthesis must not depend on the clock
        // or on an unseeded random source.
        EXPECT_EQ(fresh->samples, SoundClips::Get(id)->samples) << fresh->name;
    }
    EXPECT_EQ(SoundClips::Get(SoundClipId::Bell), SoundClips::Get(SoundClipId::Bell));  // shared, not remade
}

}  // namespace
}  // namespace ironpulse
