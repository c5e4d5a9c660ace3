/*
 * Dresses the two intro figures and starts their taunts. The client's look comes from
 * DressClientFigure; the opponent's is worked out from its own copy of the ladder through
 * OpponentLookOf and DressOpponentFigure, the helpers the fight uses too.
 */
#include "fight/IntroControllers.h"

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "fight/ClientFightingController.h"
#include "fight/OpponentFightingController.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;

void ClientIntroController::Start() {
    LoadSkin();
    // Starts at 2, so the client never repeats the opponent's Taunt1.
    if (anim) anim->Play("Taunt" + std::to_string(eng::Random::Range(2, 4)));
}

void ClientIntroController::LoadSkin() {
    if (look) DressClientFigure(*look);
}

void OpponentIntroController::Start() {
    const bool female = Prefs::CharCurent() == 1;
    if (const RemoteFirebase* remote = RemoteFirebase::Instance.get())
        dataOpponents = female ? remote->dataOpponentsFemale : remote->dataOpponentsMale;
    if (dataOpponents.empty()) {
        eng::Debug::LogError("OpponentIntroController: no ladder, the opponent is not dressed");
    } else {
        const int saved = Prefs::CurrentOpponentID(Prefs::CharCurent());
        const int position = FighterLook::Checked(saved, static_cast<int>(dataOpponents.size()), "ladder position");
        const DataOpponent& r = dataOpponents[static_cast<std::size_t>(position)];
        // With no look nothing gets dressed, and the 1 merely stands in for the outfit count.
        const int outfits = look ? static_cast<int>(look->listOutfitObject.size()) : 1;
        const OpponentLookIndexes ids = OpponentLookOf(r, position, female, outfits);
        // The male branch passes the row's raw beardID, because LoadSkin takes off the one itself;
        // ids.beard would be shifted twice.
        if (female) LoadSkinFemale(ids.skin, ids.hair, ids.outfit);
        else LoadSkin(ids.skin, ids.hair, ids.outfit, r.beardID);
    }
    if (anim) anim->Play("Taunt1");
}

void OpponentIntroController::LoadSkin(int skinID, int hairID, int quanID, int beardID) {
    // The ladder counts beards from 1: beardID 3 becomes index 2, and 0 becomes -1, no beard.
    if (look) DressOpponentFigure(*look, {skinID, hairID, quanID, beardID < 1 ? -1 : beardID - 1}, false);
}

void OpponentIntroController::LoadSkinFemale(int skinID, int hairID, int outfitID) {
    if (look) DressOpponentFigure(*look, {skinID, hairID, outfitID, -1}, true);
}

}  // namespace ironpulse
