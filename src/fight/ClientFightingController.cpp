/*
 * Gives the player's fighter its stats and clothes and turns a press into a blow. OnEnable and
 * Start both dress the figure, while statsLoaded_ lets only the first of them load the stats.
 * Update hands a press to Tap, which closes the turn, reads the meter and lets BlowFor choose
 * damage and attack together.
 */
#include "fight/ClientFightingController.h"

#include <algorithm>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "fight/FightingManager.h"
#include "fight/SlapMeterController.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;

// Green hits hardest here and Red weakest. With a power of 60, Red and Orange deal 12, Yellow and
// LightGreen 36 and Green 60; with 30, Red gives 0 instead of -18.
ClientFightingController::Blow ClientFightingController::BlowFor(ColorSection section, int power) {
    switch (section) {
        case ColorSection::Red:
        case ColorSection::Orange: return {std::max(0, power - 48), Blow::Kind::Weak};
        case ColorSection::Yellow: return {std::max(0, power - 24), Blow::Kind::Normal};
        case ColorSection::LightGreen: return {std::max(0, power - 24), Blow::Kind::Strong};
        case ColorSection::Green: break;
    }
    return {std::max(0, power), Blow::Kind::VeryStrong};
}

void DressClientFigure(FighterLook& look) {
    const int stage = Prefs::CurrentLevelMuscle();
    const int count = static_cast<int>(look.listSkinnedMesh.size());
    // One character's lists run from the last stage to the first, so its index is mirrored: with 5
    // meshes, stage 1 becomes 5 - 1 - 1 = 3. The skin follows the mirrored index: 0 and 1 give
    // skin 0, 2 and 3 give skin 1, 4 and up give skin 2.
    const int a = Prefs::CharCurent() == 1 ? count - 1 - stage : stage;
    const int skin = a <= 1 ? 0 : a > 3 ? 2 : 1;
    look.PutOnAccessories();
    look.ShowBody(a, skin);
    look.ShowOutfit(std::clamp(a, 0, 4), 0);
}

void ClientFightingController::Start() {
    Instance = this;
    isPlayer = true;
    if (!statsLoaded_) LoadStats();
    LoadSkin();
    CollectRig();
}

void ClientFightingController::OnEnable() {
    LoadSkin();
    if (!statsLoaded_) LoadStats();
}

void ClientFightingController::LoadStats() {
    // Set before the lookup: if the remote data is absent or its table empty, the fallback values
    // stay and later calls do not try again.
    statsLoaded_ = true;
    maxHealth = kFallbackHealth;
    powerPoint = kFallbackPower;
    if (const RemoteFirebase* remote = RemoteFirebase::Instance.get()) {
        const int level = Prefs::CurrentCharLevel();
        const auto& table = remote->dataCharFight;
        if (table.empty()) {
            eng::Debug::LogError("ClientFightingController: the fight stats table is empty, fighting with " +
                                 std::to_string(kFallbackHealth) + " hit points");
        } else {
            // A level outside the table is logged and uses the nearest row, so level 12 in a table
            // of 10 rows reads row 9.
            const int row = FighterLook::Checked(level, static_cast<int>(table.size()), "character level");
            maxHealth = std::max(1, table[static_cast<std::size_t>(row)].charHealth);
            powerPoint = std::max(0, table[static_cast<std::size_t>(row)].charPower);
        }
    }
    healthPoint = maxHealth;
    InitMatchInfo();
}

void ClientFightingController::LoadSkin() {
    if (look) DressClientFigure(*look);
}

void ClientFightingController::Tap() {
    // The turn is closed before the blow is chosen, so one opening gives one attack however fast
    // the taps come.
    if (!canAttack || knockedOut) return;
    canAttack = false;
    FightingManager* m = FightingManager::Instance.get();
    if (m && m->textTap) m->textTap->SetActive(false);
    SlapMeterController* meter = SlapMeterController::Instance.get();
    const ColorSection section = meter ? meter->getPlayerTapColorSection() : ColorSection::Green;
    const Blow blow = BlowFor(section, powerPoint);
    damage = blow.damage;
    switch (blow.kind) {
        case Blow::Kind::Weak: AttackWeak(); break;
        case Blow::Kind::Normal: AttackNormal(); break;
        case Blow::Kind::Strong: AttackStrong(); break;
        case Blow::Kind::VeryStrong: AttackVeryStrong(); break;
    }
}

void ClientFightingController::Update() {
    PlayerFightingController::Update();
    if (eng::Input::GetMouseButtonDown(0)) Tap();
}

}  // namespace ironpulse
