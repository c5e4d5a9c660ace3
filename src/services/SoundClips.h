#pragma once
// Every sound of the game, made in code: no sample files to ship or license. The
// synthesis is deterministic (fixed noise seeds), peaks are normalised below full
// scale, and every clip fades in and out over a few milliseconds so that starting
// or cutting one never clicks. The two music tracks are whole bars long and fall to
// silence at their ends, so they loop without a seam.
#include <array>
#include <memory>

#include "engine/Audio.h"

namespace ironpulse {

enum class SoundClipId {
    Click,       // every button
    Menu,        // HUD menu buttons
    Punch,
    Kick,
    Bell,        // match opening
    FightStart,
    Win,
    Lose,
    KO,
    GymMusic,    // loop, 120 beats a minute, eight bars
    FightMusic,  // loop, 150 beats a minute, eight bars
};

class SoundClips {
public:
    SoundClips() = delete;

    static constexpr int kFrequency = eng::AudioClip::kDefaultFrequency;
    static constexpr std::array<SoundClipId, 11> kAll = {
        SoundClipId::Click, SoundClipId::Menu,       SoundClipId::Punch,     SoundClipId::Kick,
        SoundClipId::Bell,  SoundClipId::FightStart, SoundClipId::Win,       SoundClipId::Lose,
        SoundClipId::KO,    SoundClipId::GymMusic,   SoundClipId::FightMusic};

    // Made on first use and shared from then on (the music takes a few milliseconds).
    static eng::AudioClipPtr Get(SoundClipId id);
    // A freshly synthesised copy.
    static std::shared_ptr<eng::AudioClip> Synthesize(SoundClipId id);
    static bool IsMusic(SoundClipId id) { return id == SoundClipId::GymMusic || id == SoundClipId::FightMusic; }
};

}  // namespace ironpulse
