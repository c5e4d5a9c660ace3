#pragma once
// The one sound player of the game: a music channel, a sound-effect channel and a
// fight-sound channel, the clips that play on them, and the two sound settings
// ("musicState", "soundState": 0 on, anything else off), read again at every use so
// a change in the settings popup needs no message except for the music.
//
// It outlives scene loads, so the fight track started at the match intro carries on
// into the fight. Callers test `Instance` before playing; with no controller a clip
// is simply not heard.
#include <any>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class GameObject;
}

namespace ironpulse {

class SoundController final : public eng::Behaviour<SoundController> {
public:
    // Written when the controller starts; reads null once it is destroyed.
    inline static eng::Ref<SoundController> Instance;

    // Seconds between two steps of the music fade, and the volume change of a step.
    static constexpr float kFadeStep = 0.02f;
    static constexpr float kFadeAmount = 0.1f;

    eng::Ref<eng::AudioSource> audioMusic;
    std::vector<eng::AudioClipPtr> audioClipBGMusic;  // 0 the gym track, 1 the fight track
    eng::Ref<eng::AudioSource> audioSound;
    std::vector<eng::AudioClipPtr> audioClips;  // 1 button click, 2 HUD menu button
    eng::Ref<eng::AudioSource> audioFightSound;
    eng::AudioClipPtr ac_punch, ac_kick;
    eng::AudioClipPtr ac_fight_win, ac_fight_lose;
    eng::AudioClipPtr ac_KO;
    eng::AudioClipPtr ac_bell, ac_fight_start;
    float volumeMusic = 1.f;  // music volume while music is on
    eng::RoutineHandle delayVolume;  // the music fade under way

    // Builds a "SoundController" object under `parent` (nullptr: a scene root) with the
    // three channels as children and every clip of the game, ready for the scene. The
    // object it ends up under is kept across scene loads from its first frame on.
    static SoundController* Create(eng::GameObject* parent = nullptr);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlaySound(int id);
    void PlaySoundByClip(eng::AudioClipPtr audio);
    void PlayFightSoundByClip(eng::AudioClipPtr audio);
    // Switches the music to track `id` and fades it towards its setting.
    void PlayMusicBgr(int id);
    // Silences effects and music around a rewarded video (true) and brings back what the
    // settings allow (false). The fight channel is left alone.
    void SetSoundAds(bool isShowAds);

private:
    void OnChangeMusicHandle(const std::any& payload);
    eng::Routine DelayVolume();
    // One fade step towards `target` (down to 0 with music off); false when there is none left.
    bool FadeStep(float target);
    static bool IsMusicOn();
    static bool IsSoundOn();
    static void PlayEffectOn(eng::AudioSource* channel, eng::AudioClipPtr clip);
};

}  // namespace ironpulse
