/*
 * Each test gets its own world with the tables loaded, and StartGym adds the boy, the HUD and the
 * game manager, switching the last two on only when they are wired to each other. Tests then
 * select exercises through Show and check the panel fields, the labels or the saved preferences.
 * MakeBoy and BuildHud can also be called on their own when a test must change the HUD before
 * start-up; such a test wires and activates its own manager. Labels, pictures and plain objects
 * are parented to the canvas, so BuildHud has to come before those helpers.
 */
#pragma once
// A small gym for the HUD's panel tests: the real game manager and the boy with his
// fifteen exercises over the built-in tables, and just the HUD pieces the panels show
// (money label, the upgrade panel, the exercise list templates, the shop badge).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "gym/BaseCharacter.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"
#include "gym/GroupExercise.h"
#include "gym/ItemExercise.h"
#include "gym/PlayerController.h"
#include "gym/Util.h"
#include "engine/ScrollSnap.h"
#include "scenes/hud/HudWidgets.h"

#include "support/GymTestSupport.h"
#include "support/HudTestSupport.h"

namespace ironpulse::testing_support {

class SmallGymHud : public ::testing::Test {
protected:
    using GameObject = eng::GameObject;
    using Prefs = PlayerPrefsSave;
    using G = EnumGame::Gender;
    using T = EnumGame::TypeExercise;
    // Repeated as a member so that test classes derived from this one, which live outside the
    // support namespace, can use the short name.
    static constexpr float kFrame = testing_support::kFrame;
    // The qualified call reaches the shared helper; an unqualified one would find this member and
    // call itself without end. As the helper only raises levels, a value below the saved one
    // changes nothing.
    static void SetLevels(G g, T t, int speed, int weight) { testing_support::SetLevels(g, t, speed, weight); }

    // Comes first so that it outlives the other members, which point into it.
    eng::World w;
    RemoteFirebase* data = nullptr;
    BaseCharacter* boy = nullptr;
    std::vector<Exercise*> exercises;
    std::vector<GameObject*> props;  // weight props of exercise 3, switching at 0, 5, 10, 15
    GameManager* gm = nullptr;
    UIController* ui = nullptr;
    UpgradePanel* up = nullptr;
    ExerciseList* list = nullptr;
    HudBadges* badges = nullptr;
    GameObject* canvas = nullptr;

    SmallGymHud() {
        w.log.SetEcho(false);
        data = testing_support::LoadBuiltinTables(w);
        Prefs::FirtOpen(2);
    }

    // Fills both the boy's own list and the fixture's exercises in id order, so exercises[n] is
    // the exercise with id n. Calling it twice would append a second set and break that match.
    void MakeBoy() {
        GameObject* b = GameObject::Create("Boy");
        b->SetActive(false);
        b->AddComponent<eng::Animator>();
        boy = b->AddComponent<BaseCharacter>();
        b->AddComponent<PlayerController>();
        for (int id = 0; id < 15; ++id) {
            auto* ex = GameObject::Create("Ex" + std::to_string(id), b)->AddComponent<Exercise>();
            ex->idEx = id;
            // Id 7 becomes group 2, type 1, with the name "Exercise 7" and the animation "Anim7".
            ex->idGroup = id / 3;
            ex->typeExercise = static_cast<T>(id % 3);
            ex->_nameExercise = "Exercise " + std::to_string(id);
            ex->_nameAnim = "Anim" + std::to_string(id);
            boy->baseChar._listExercise.emplace_back(ex);
            exercises.push_back(ex);
        }
        // Runs after the loop above because it needs exercise 3 to exist. That is the first
        // exercise of group 1, and the props enter its level list in the same order as the
        // fixture's own vector.
        for (int i = 0; i < 4; ++i) {
            props.push_back(GameObject::Create("Prop" + std::to_string(i), exercises[3]->gameObject()));
            exercises[3]->_listLevel.emplace_back(props.back());
        }
        b->SetActive(true);
    }

    eng::Text* Label(const std::string& name) {
        return GameObject::Create(name, canvas)->AddComponent<eng::Text>();
    }
    eng::Image* Picture(const std::string& name) {
        return GameObject::Create(name, canvas)->AddComponent<eng::Image>();
    }
    GameObject* Object(const std::string& name) { return GameObject::Create(name, canvas); }

    // Ends with the HUD still inactive, which leaves room to add to the canvas, the list or the
    // templates before switching it on.
    void BuildHud() {
        canvas = GameObject::Create("Canvas");
        GameObject* hud = GameObject::Create("HUD", canvas);
        hud->SetActive(false);
        ui = hud->AddComponent<UIController>();
        testing_support::AddHudPanels(ui);
        up = ui->upgradePanel.get();
        list = ui->exerciseList.get();
        badges = ui->badges.get();
        ui->txtMoney = Label("txtMoney");
        ui->txtDiamond = Label("txtDiamond");
        up->txtLvSpeed = Label("txtLvSpeed");
        up->txtLvWeight = Label("txtLvWeight");
        up->txtCostSpeed = Label("txtCostSpeed");
        up->txtCostWeight = Label("txtCostWeight");
        up->imgFillSpeed = Picture("imgFillSpeed");
        up->imgFillWeight = Picture("imgFillWeight");
        up->showUpgrateSpeed = Object("showUpgrateSpeed");
        up->maxUpgrateSpeed = Object("maxUpgrateSpeed");
        up->showUpgrateWeight = Object("showUpgrateWeight");
        up->maxUpgrateWeight = Object("maxUpgrateWeight");
        up->iconRowUpgrateSpeed = Object("iconRowUpgrateSpeed");
        up->iconRowUpgrateWeight = Object("iconRowUpgrateWeight");
        up->imgBtnUpgrateSpeed = Picture("btnUpgrateSpeed");
        // The button shares an object with its picture, so a test can look at the sprite and the
        // button state of the same control. The picture must be made first.
        up->btnUpgrateSpeed = up->imgBtnUpgrateSpeed->gameObject()->AddComponent<eng::Button>();
        up->imgBtnUpgrateWeight = Picture("btnUpgrateWeight");
        up->btnUpgrateWeight = up->imgBtnUpgrateWeight->gameObject()->AddComponent<eng::Button>();
        // Three distinct names, so a test can tell the normal, locked and maxed buttons apart by
        // sprite.
        up->spBtnUpgrate = "normal";
        up->spBtnLock = "locked";
        up->spBtnMax = "max";
        badges->iconShopNew = Object("iconShopNew");
        badges->animButtonShop = Object("btnStore")->AddComponent<eng::Animator>();
        ui->panelCongratulations = Object("panelCongratulations");
        ui->panelCongratulations->SetActive(false);

        // The exercise list: a row template holding an item template.
        GameObject* templates = Object("Templates");
        // Only the parent is switched off. The templates are inactive through it but keep their
        // own active flag, so a copy placed under the content object shows without further
        // switching.
        templates->SetActive(false);
        GameObject* item = GameObject::Create("ItemEx", templates);
        item->AddComponent<eng::Button>();
        GameObject* row = GameObject::Create("GroupEx", templates);
        auto* group = row->AddComponent<GroupExercise>();
        // The row refers to the item template but does not contain it: the two are siblings. A
        // copied row therefore starts without a stray item.
        group->prItemEx = item->AddComponent<ItemExercise>();
        list->prGroupEx = group;
        list->tfContentGroupEx = Object("Content");
    }

    // The gym as it starts: the manager loads the boy, then the HUD builds its list and
    // selects the first exercise.
    void StartGym() {
        // The boy and the HUD must exist before the manager's fields can point at them.
        MakeBoy();
        BuildHud();
        GameObject* holder = GameObject::Create("GameManager");
        holder->SetActive(false);
        gm = holder->AddComponent<GameManager>();
        gm->charBoy = boy->gameObject();
        gm->charGirl = GameObject::Create("Girl");
        gm->playerController = boy->GetComponent<PlayerController>();
        gm->uIController = ui;
        ui->gameManager = gm;
        // Reached only after the links in both directions are set; the first Step then runs with
        // the two objects active.
        ui->gameObject()->SetActive(true);
        holder->SetActive(true);
        w.Step(kFrame);
        gm->timeAutoTakeMoney = 1e6f;  // no income ticks: balances stay where the test puts them
        w.Advance(0.1f);
    }

    G gender() const { return gm->gender(); }
    // A level outside the table, negative ones included, makes at() throw instead of reading a
    // wrong row: a negative value turns into a huge index.
    const DataIdle& ArmRow(int lv) const { return data->dataIdlesArm.at(static_cast<std::size_t>(lv)); }
    void Show(int idEx) {
        // The id is used directly as an index without a range check, so it must be 0 to 14 and
        // MakeBoy must have run.
        gm->ShowExercise(exercises[static_cast<std::size_t>(idEx)]);
        w.Advance(0.3f);  // the bars' fill tweens
    }
};

}  // namespace ironpulse::testing_support
