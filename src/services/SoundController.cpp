#include "services/SoundController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "services/SoundClips.h"

namespace ironpulse {

namespace {
// Written by the settings popup, straight into the store.
constexpr const char* kMusicStateKey = "musicState";
constexpr const char* kSoundStateKey = "soundState";
}  // namespace

SoundController* SoundController::Create(eng::GameObject* parent) {
    eng::GameObject* holder = eng::GameObject::Create("SoundController", parent);
    auto channel = [holder](const char* name, bool loop) {
        auto* source = eng::GameObject::Create(name, holder)->AddComponent<eng::AudioSource>();
        source->SetLoop(loop);
        return source;
    };
    eng::AudioSource* music = channel("AudioMusic", true);
    music->SetVolume(0.f);  // silent until the first fade
    eng::AudioSource* sound = channel("AudioSound", false);
    eng::AudioSource* fight = channel("AudioFightSound", false);

    auto* c = holder->AddComponent<SoundController>();
    c->audioMusic = music;
    c->audioSound = sound;
    c->audioFightSound = fight;
    c->audioClipBGMusic = {SoundClips::Get(SoundClipId::GymMusic), SoundClips::Get(SoundClipId::FightMusic)};
    // Nothing asks for effect 0; it clicks like a button rather than staying silent.
    c->audioClips = {SoundClips::Get(SoundClipId::Click), SoundClips::Get(SoundClipId::Click),
                     SoundClips::Get(SoundClipId::Menu)};
    c->ac_punch = SoundClips::Get(SoundClipId::Punch);
    c->ac_kick = SoundClips::Get(SoundClipId::Kick);
    c->ac_fight_win = SoundClips::Get(SoundClipId::Win);
    c->ac_fight_lose = SoundClips::Get(SoundClipId::Lose);
    c->ac_KO = SoundClips::Get(SoundClipId::KO);
    c->ac_bell = SoundClips::Get(SoundClipId::Bell);
    c->ac_fight_start = SoundClips::Get(SoundClipId::FightStart);
    return c;
}

void SoundController::Awake() {
    // A second controller (its scene built again) would play the music twice over.
    if (Instance && Instance.get() != this) {
        eng::Debug::Log("SoundController: one is already playing; the copy on '" + gameObject()->Path() +
                        "' removes itself");
        eng::Destroy(gameObject());
    }
}

void SoundController::Start() {
    if (gameObject()->destroyPendingInHierarchy()) return;
    Instance = this;
    if (audioMusic) audioMusic->SetVolume(0.f);
    eng::DontDestroyOnLoad(gameObject());
}

void SoundController::OnEnable() {
    if (gameObject()->destroyPendingInHierarchy()) return;
    EventDispatcherExtension::RegisterListener(this, EventID::OnChangeMusic,
                                               MakeCallback(this, &SoundController::OnChangeMusicHandle));
}

void SoundController::OnDisable() {
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::OnChangeMusic,
                                                    MakeCallback(this, &SoundController::OnChangeMusicHandle));
}

void SoundController::OnChangeMusicHandle(const std::any&) { PlayMusicBgr(0); }

bool SoundController::IsMusicOn() { return PlayerPrefsSave::SwitchState(kMusicStateKey) == 0; }
bool SoundController::IsSoundOn() { return PlayerPrefsSave::SwitchState(kSoundStateKey) == 0; }

void SoundController::PlayEffectOn(eng::AudioSource* channel, eng::AudioClipPtr clip) {
    if (!channel) return;
    channel->SetVolume(IsSoundOn() ? 1.f : 0.f);
    channel->SetClip(std::move(clip));
    channel->Play();
}

void SoundController::PlaySound(int id) {
    if (id < 0 || id >= static_cast<int>(audioClips.size())) {
        eng::Debug::LogError("SoundController: there is no sound " + std::to_string(id));
        return;
    }
    PlayEffectOn(audioSound.get(), audioClips[static_cast<std::size_t>(id)]);
}

void SoundController::PlaySoundByClip(eng::AudioClipPtr audio) { PlayEffectOn(audioSound.get(), std::move(audio)); }

void SoundController::PlayFightSoundByClip(eng::AudioClipPtr audio) {
    // Fight sounds are effects too: the effects setting decides.
    PlayEffectOn(audioFightSound.get(), std::move(audio));
}

void SoundController::PlayMusicBgr(int id) {
    if (id < 0 || id >= static_cast<int>(audioClipBGMusic.size())) {
        eng::Debug::LogError("SoundController: there is no music track " + std::to_string(id));
        return;
    }
    if (!audioMusic) return;
    if (delayVolume) StopCoroutine(delayVolume);
    delayVolume = StartCoroutine(DelayVolume());
    audioMusic->SetClip(audioClipBGMusic[static_cast<std::size_t>(id)]);
    if (!audioMusic->isPlaying()) audioMusic->Play();
}

eng::Routine SoundController::DelayVolume() {
    // With music off the track keeps playing at volume 0, so switching it back on
    // fades in where the music is, not from the top.
    const float target = std::clamp(volumeMusic, 0.f, 1.f);
    // One step for every kFadeStep of game time since the fade began, however the frames
    // fall: at 60 fps a frame (16.7 ms) is shorter than a step, and a wait per step would
    // last two frames each, a third of a second for a fade meant to take a fifth.
    const float start = eng::Time::time();
    int stepsDone = 0;
    bool fading = true;
    while (fading && audioMusic) {
        co_await eng::NextFrame{};
        const int due = static_cast<int>((eng::Time::time() - start) / kFadeStep + 1e-3f);
        for (; fading && stepsDone < due && audioMusic; ++stepsDone) fading = FadeStep(target);
    }
    delayVolume = {};
}

bool SoundController::FadeStep(float target) {
    const float volume = audioMusic->volume();
    const bool musicOn = IsMusicOn();
    if (!musicOn && volume > 0.f)
        audioMusic->SetVolume(std::max(0.f, volume - kFadeAmount));
    else if (musicOn && volume < target)
        audioMusic->SetVolume(std::min(target, volume + kFadeAmount));
    else
        return false;
    return true;
}

void SoundController::SetSoundAds(bool isShowAds) {
    if (isShowAds) {
        // A fade still under way would bring the music back during the video.
        if (delayVolume) StopCoroutine(delayVolume);
        if (audioSound) audioSound->SetVolume(0.f);
        if (audioMusic) audioMusic->SetVolume(0.f);
        return;
    }
    if (audioSound && IsSoundOn()) audioSound->SetVolume(1.f);
    if (audioMusic && IsMusicOn()) audioMusic->SetVolume(volumeMusic);
}

}  // namespace ironpulse
