/*
 * Turns moves of the fight into the duel's clips. A fixed table pairs each duel clip with a fight
 * move, the blow it names and a kind; the move's clip is copied, renamed and given events chosen
 * by the kind, with those of a blow timed from the moment the fight move lands. The finished
 * lists, one for each figure, are built on the first request and kept, and the clip infos are read
 * from them.
 */
#include "art/character/DuelClips.h"

#include <string>

namespace ironpulse::art {

namespace {

struct DuelDef {
    const char* name;
    const char* move;  // the fight clip it plays
    const char* hit;   // the duel's blow it names
    enum class Kind { Blow, Finisher, Reaction, Pose } kind;
};

const std::vector<DuelDef>& Defs() {
    using K = DuelDef::Kind;
    static const std::vector<DuelDef> defs{
        {"NormalPunchLeft", "Punch1", "leftNormalPunch", K::Blow},
        {"NormalPunchRight", "Punch2", "rightNormalPunch", K::Blow},
        {"StrongPunch1", "Punch3", "strongPunch1", K::Blow},
        {"StrongPunch2", "Special4", "strongPunch2", K::Blow},
        {"CritPunch1", "Special2", "critPunch1", K::Blow},
        {"CritPunch2", "Special1", "critPunch2", K::Blow},
        {"Kick", "Kick1", "strongPunch1", K::Blow},
        {"PunchStomach", "Punch2", "rightNormalPunch", K::Blow},
        // The finishers take over from a blow that has started: no second start of their own.
        {"FinishKick", "Kick2", "critPunch2", K::Finisher},
        {"FinishHurricaneKick", "Special1", "critPunch2", K::Finisher},
        {"FinishPunchCombo", "Special2", "critPunch1", K::Finisher},
        {"FinishChargePunch", "Special4", "critPunch1", K::Finisher},
        {"NormalHitLeft", "Hit2", "leftNormalPunch", K::Reaction},
        {"NormalHitRight", "Hit2", "rightNormalPunch", K::Reaction},
        {"StrongHit", "Hit1", "strongPunch1", K::Reaction},
        {"CritHit1", "Hit1", "critPunch1", K::Reaction},
        {"CritHit2", "Hit1", "critPunch2", K::Reaction},
        {"Win", "Celebrate", "", K::Pose},
        {"WinResult1", "win", "", K::Pose},
        {"WinResult2", "Celebrate", "", K::Pose},
        {"LoseResult1", "lose", "", K::Pose},
        {"LoseResult2", "lose", "", K::Pose},
    };
    return defs;
}

// Where the fight move lands: its "HitOpponent" event, or the middle.
float ImpactOf(const eng::AnimationClip& c) {
    for (const auto& e : c.events)
        if (e.name.rfind("HitOpponent", 0) == 0) return e.time;
    return 0.5f;
}

eng::ClipPtr Make(const DuelDef& d, const std::vector<eng::ClipPtr>& fight) {
    eng::ClipPtr base;
    // The row's move has to be spelled exactly as a fight clip's name, since base is dereferenced
    // below without a test for a match.
    for (const auto& c : fight)
        if (c->name == d.move) base = c;
    // A copy, because the fight goes on handing out the clip in its own list: renaming it or
    // clearing its events in place would change the fight too.
    auto clip = std::make_shared<eng::AnimationClip>(*base);
    clip->name = d.name;
    clip->events.clear();
    const std::string hit = d.hit;
    using K = DuelDef::Kind;
    switch (d.kind) {
        case K::Blow:
        case K::Finisher: {
            const float impact = ImpactOf(*base);
            if (d.kind == K::Blow) clip->events.push_back({"startHit", 0.05f});
            // Event times are fractions of the clip, not seconds. "NormalPunchLeft" is made from
            // "Punch1", whose impact is at 0.45, so its four events fall at 0.05, 0.37, 0.45 and
            // 0.95.
            clip->events.push_back({"lastHitSlowMotion " + hit, impact - 0.08f});
            clip->events.push_back({"hitEnemy " + hit, impact});
            clip->events.push_back({"doneHitting", 0.95f});
            break;
        }
        case K::Reaction:
            clip->events.push_back({"ShowHitEffect " + hit, 0.02f});
            clip->events.push_back({"doneStun", 0.95f});
            break;
        case K::Pose:
            clip->loop = true;
            break;
    }
    return clip;
}

}  // namespace

const std::vector<eng::ClipPtr>& DuelClipsFor(bool girl) {
    static const auto make = [](bool g) {
        std::vector<eng::ClipPtr> out;
        for (const DuelDef& d : Defs()) out.push_back(Make(d, FightClipsFor(g)));
        return out;
    };
    static const std::vector<eng::ClipPtr> boy = make(false), girlClips = make(true);
    return girl ? girlClips : boy;
}

const std::vector<FightClipInfo>& DuelClipInfos() {
    static const std::vector<FightClipInfo> infos = [] {
        std::vector<FightClipInfo> out;
        // Length and loop do not depend on the rig, so the boy's list serves for both figures.
        for (const auto& c : DuelClipsFor(false)) out.push_back({c->name, c->length, c->loop});
        return out;
    }();
    return infos;
}

}  // namespace ironpulse::art
