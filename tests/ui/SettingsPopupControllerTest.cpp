// The settings popup over the real sound player: each switch writes its key at once, music
// and sound obey at once, presses during the vibration slide are ignored, and a new popup
// shows what was saved.
#include "ui/SettingsPopupController.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "services/SoundController.h"
#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using testing_support::kFrame;

// Runs the popup against the real SoundController with a null audio output, so volumes can be read
// without a sound device. Every OnChangeMusic event is recorded in posts, which lets a test count
// how often the music was told to change.
class SettingsPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.log.SetEcho(false);
        sound = SoundController::Create();
        // One frame passes before the first event is posted, so the sound player has had its
        // start.
        w.Step(kFrame);
        EventDispatcher::Instance()->RegisterListener(EventID::OnChangeMusic,
                                                      MakeCallback(sound, "count", [this](const std::any& p) {
                                                          // any_cast throws unless the event carries exactly a
                                                          // bool, so a sender that posts an int would be
                                                          // noticed here.
                                                          posts.push_back(std::any_cast<bool>(p));
                                                      }));
        // The music starts with this event and has half a second to fade in. The record is then
        // cleared, so posts holds what the popup itself causes.
        EventDispatcherExtension::PostEvent(sound, EventID::OnChangeMusic, std::any(true));  // the gym starts
        w.Advance(0.5f, kFrame);
        posts.clear();
    }

    // The popup as the HUD builds it: two off overlays, the knob on its track.
    SettingsPopupController* Open() {
        eng::GameObject* root = eng::GameObject::Create("PanelSetting");
        // The popup stays inactive until its fields are filled, so that it does not start with
        // empty references.
        root->SetActive(false);
        auto* s = root->AddComponent<SettingsPopupController>();
        auto image = [root](const char* name, eng::GameObject* parent = nullptr) {
            return eng::GameObject::Create(name, parent ? parent : root)->AddComponent<eng::Image>();
        };
        s->musicOff = image("MusicOff");
        s->soundOff = image("SoundOff");
        s->shapeVibrate = image("Track");
        // The knob is a child of the track, so its local x is measured from the track: 45 stands
        // for on and -45 for off.
        s->btnVibrate = image("Knob", s->shapeVibrate->gameObject());
        s->shapeOn = "on";
        s->shapeOff = "off";
        root->SetActive(true);
        w.Step(kFrame);  // Start shows the saved settings
        return s;
    }
    static bool Shown(const eng::Ref<eng::Image>& i) { return i->gameObject()->activeSelf(); }
    // The default of -1 tells a key that was not written from a saved 0. The saved numbers run
    // opposite to the flags: 0 is on and 1 is off.
    static int Saved(const char* key) { return eng::PlayerPrefs::GetInt(key, -1); }
    float MusicVolume() const { return sound->audioMusic->volume(); }
    float KnobX(SettingsPopupController* s) const { return s->btnVibrate->transform().localPosition.x; }

    eng::World w;
    std::shared_ptr<eng::NullAudioOutput> mixer = std::make_shared<eng::NullAudioOutput>();
    // Members are built in the order they are declared, so the scope must stay below the mixer it
    // takes. They are destroyed in reverse, so the scope ends while the mixer and the world still
    // exist.
    eng::Audio::ScopedOutput scope{mixer};
    SoundController* sound = nullptr;
    std::vector<bool> posts;
};

TEST_F(SettingsPopupTest, AFreshInstallShowsEverySwitchOn) {
    SettingsPopupController* s = Open();
    EXPECT_TRUE(s->isMusicOn && s->isSoundOn && s->isVibrateOn);
    EXPECT_FALSE(Shown(s->musicOff));
    EXPECT_FALSE(Shown(s->soundOff));
    EXPECT_EQ(s->shapeVibrate->sprite, "on");
    EXPECT_FLOAT_EQ(KnobX(s), 45);
    // Zero rather than -1: the keys exist once the popup has been shown, even though no switch was
    // pressed.
    EXPECT_EQ(Saved("musicState"), 0);
    EXPECT_EQ(Saved("soundState"), 0);
    EXPECT_EQ(Saved("vibrateState"), 0);
    // Showing the saved state must not post the music event.
    EXPECT_TRUE(posts.empty());
}

TEST_F(SettingsPopupTest, MusicSwitchFadesTheMusicOutAndBackIn) {
    SettingsPopupController* s = Open();
    ASSERT_FLOAT_EQ(MusicVolume(), 1.f);
    s->btnMusicClick();
    EXPECT_TRUE(Shown(s->musicOff));
    EXPECT_EQ(Saved("musicState"), 1);
    // The overlay and the key change with the press, while the volume needs the fade; half a
    // second is enough for it in either direction.
    w.Advance(0.5f, kFrame);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    s->btnMusicClick();
    EXPECT_FALSE(Shown(s->musicOff));
    EXPECT_EQ(Saved("musicState"), 0);
    w.Advance(0.5f, kFrame);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
    // One event per press, carrying the new state: off first, then on.
    EXPECT_EQ(posts, (std::vector<bool>{false, true}));
}

TEST_F(SettingsPopupTest, SoundSwitchSilencesTheNextEffect) {
    SettingsPopupController* s = Open();
    s->btnSoundClick();
    EXPECT_TRUE(Shown(s->soundOff));
    EXPECT_EQ(Saved("soundState"), 1);
    // The volume is read after a new effect has been played, since the switch applies from the
    // next PlaySound on.
    sound->PlaySound(1);
    EXPECT_FLOAT_EQ(sound->audioSound->volume(), 0.f);
    s->btnSoundClick();
    sound->PlaySound(1);
    EXPECT_FLOAT_EQ(sound->audioSound->volume(), 1.f);
    EXPECT_TRUE(posts.empty()) << "the sound switch does not touch the music";
}

TEST_F(SettingsPopupTest, VibrationSlidesIgnoresPressesMeanwhileAndLeavesTheSoundAlone) {
    SettingsPopupController* s = Open();
    s->btnVibrateClick();
    s->btnVibrateClick();  // during the slide: ignored
    s->btnMusicClick();    // the music switch still answers, once
    // A single false comes from the music press, so the vibration switch posts no music event.
    EXPECT_EQ(posts, std::vector<bool>{false});
    // The second press would have put the key back to 0. It stays 1, so the press was dropped and
    // not kept for later.
    EXPECT_EQ(Saved("vibrateState"), 1);
    EXPECT_EQ(s->shapeVibrate->sprite, "off");
    // The track's sprite changes at the press, the knob arrives at the end of the slide; the extra
    // 0.05 s covers the last frame.
    w.Advance(SettingsPopupController::kVibrateSlide + 0.05f, kFrame);
    EXPECT_FLOAT_EQ(KnobX(s), -45);
    EXPECT_FALSE(s->isVibrateOn);
    // The slide is over, so this press counts and brings everything back.
    s->btnVibrateClick();
    w.Advance(SettingsPopupController::kVibrateSlide + 0.05f, kFrame);
    EXPECT_FLOAT_EQ(KnobX(s), 45);
    EXPECT_EQ(Saved("vibrateState"), 0);
    EXPECT_EQ(Saved("soundState"), 0);
}

TEST_F(SettingsPopupTest, ANewPopupShowsTheSavedSettingsAndClosingHidesIt) {
    // Both keys are written before the popup exists, and 1 means off. The sound key is left unset
    // and has to read as on.
    eng::PlayerPrefs::SetInt("musicState", 1);
    eng::PlayerPrefs::SetInt("vibrateState", 1);
    SettingsPopupController* s = Open();
    EXPECT_FALSE(s->isMusicOn);
    EXPECT_TRUE(s->isSoundOn);
    EXPECT_TRUE(Shown(s->musicOff));
    EXPECT_FALSE(Shown(s->soundOff));
    EXPECT_FLOAT_EQ(KnobX(s), -45) << "placed at once, no slide";
    s->Close();
    // Closing takes time: the object is still active after 0.2 s and gone by 0.35 s, so code that
    // calls Close cannot count on it being hidden at once.
    w.Advance(0.2f, kFrame);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    w.Advance(0.15f, kFrame);
    EXPECT_FALSE(s->gameObject()->activeSelf());
}

}  // namespace
}  // namespace ironpulse
