/*
 * StartGym assembles the scene in a fixed order: the boy, the HUD on its canvas, the optional
 * video manager, then the game manager, with the HUD and the manager kept inactive until their
 * references are filled. The constructor has already loaded the tables and written the boy's
 * starting water, stamina and day to the saved preferences, so start-up finds them there. A test
 * then moves time with Advance, reads balances back from the preferences and notices from the
 * scene, and answers ad requests through the shared fake service. The raw pointers kept here refer
 * to objects in the world, so they are meant for use only while this object lives.
 */
#pragma once
// A small gym for the idle loop's scene tests: the real game manager with the boy and his
// exercises over the built-in tables, the HUD controller with its panels, just the bar,
// popup and fly-in objects the loops touch, the dialog queue, and a rewarded-video manager
// over an ads service the test steers.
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
#include "gym/PlayerController.h"
#include "services/MobileRewardVideoAd.h"
#include "support/FakeAds.h"
#include "support/GymTestSupport.h"
#include "support/HudTestSupport.h"
#include "ui/ItemAds.h"
#include "ui/MouseDownItemAds.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/PopupItemDiamond.h"
#include "ui/PopupItemDialog.h"
#include "ui/PopupStamina.h"
#include "ui/PopupWater.h"
#include "ui/ResourceBars.h"
#include "ui/UIController.h"

namespace ironpulse::testing_support {

class IdleGym {
public:
    using G = EnumGame::Gender;
    using Type = EnumGame::TypeRewardVideoAd;
    using Prefs = PlayerPrefsSave;

    // Declared first, so it is constructed before every other member and destroyed after them; the
    // pointers below refer to objects created while it exists.
    eng::World w;
    RemoteFirebase* data = nullptr;
    BaseCharacter* boy = nullptr;
    GameManager* gm = nullptr;
    UIController* ui = nullptr;
    ResourceBars* bars = nullptr;
    ItemAds* ads = nullptr;
    PopupStamina* popupStamina = nullptr;
    PopupWater* popupWater = nullptr;
    PopupItemDialog* item = nullptr;
    PopupItemDiamond* diamondOffer = nullptr;
    OpenDialogSequentially* queue = nullptr;
    MobileRewardVideoAd* video = nullptr;
    // Owned jointly with the video manager, so the test can still reach the ads that manager asked
    // for.
    std::shared_ptr<FakeAdService> adService = std::make_shared<FakeAdService>();
    eng::GameObject* canvas = nullptr;
    eng::GameObject* notices = nullptr;  // floating notices land here
    // Filled by BuildHud in the order of its type list: index 0 is water, 1 stamina, 2 double
    // money, 3 auto-tap and 4 diamond.
    std::vector<MouseDownItemAds*> flyIns;

    // Only data is prepared here; no manager or HUD exists until StartGym. A test that needs other
    // starting values can therefore write them between construction and StartGym. The tables come
    // first, and loading them already steps the world by one frame.
    IdleGym() {
        w.log.SetEcho(false);
        data = LoadBuiltinTables(w);
        Prefs::FirtOpen(2);
        Prefs::_SetWater(G::MaleScrawny, 45);
        Prefs::_SetStamina(G::MaleScrawny, 100);
        Prefs::_SetDayGame(G::MaleScrawny, 1);
    }

    // With no parent given the object goes under the canvas. The canvas is null until the first
    // line of BuildHud, so a call before that passes a null parent on to Create.
    eng::GameObject* Object(const std::string& name, eng::GameObject* parent = nullptr) {
        return eng::GameObject::Create(name, parent ? parent : canvas);
    }
    eng::Image* Picture(const std::string& name, eng::GameObject* parent = nullptr) {
        return Object(name, parent)->AddComponent<eng::Image>();
    }
    eng::Text* Label(const std::string& name, eng::GameObject* parent = nullptr) {
        return Object(name, parent)->AddComponent<eng::Text>();
    }
    // The object is switched off before it is returned, so components the caller adds join an
    // inactive object and can have their fields filled first.
    eng::GameObject* Hidden(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject* g = Object(name, parent);
        g->SetActive(false);
        return g;
    }

    // Creates the canvas first because the helpers use it as their default parent. It leaves the
    // HUD object inactive; StartGym switches it on once the game manager is wired to the
    // controller.
    void BuildHud() {
        canvas = eng::GameObject::Create("Canvas");
        queue = Object("Queue")->AddComponent<OpenDialogSequentially>();
        eng::GameObject* hud = Hidden("HUD");
        ui = hud->AddComponent<UIController>();
        AddHudPanels(ui);
        bars = ui->resourceBars.get();
        ads = ui->itemAds.get();
        // These pieces hang from the canvas, not from the inactive HUD object, so their own active
        // state does not depend on the HUD being switched on.
        bars->imgFillStamina = Picture("imgFillStamina");
        bars->imgFillWater = Picture("imgFillWater");
        bars->imgFillDay = Picture("imgFillDay");
        bars->imgBuyWater = Picture("imgBuyWater");
        // Two different sprite names let a test tell from the picture which state the buy button
        // is in.
        bars->spBuyWater = "buy";
        bars->spLockBuyWater = "locked";
        bars->txtCostWater = Label("txtCostWater");
        bars->txtDayGame = Label("txtDayGame");
        bars->objRecice = Hidden("objRecice");
        bars->iconStamina = Object("iconStamina");
        bars->iconAdsStamina = Hidden("iconAdsStamina");
        bars->iconAdsWater = Hidden("iconAdsWater");
        bars->iconWaterBottles = Object("iconWaterBottles");
        bars->animBuyWater = Object("btnBuyWater")->AddComponent<eng::Animator>();

        eng::GameObject* ps = Hidden("PopupStamina");
        popupStamina = ps->AddComponent<PopupStamina>();
        popupStamina->textDescription = Label("textDescription", ps);
        popupStamina->textCost = Label("textCost", ps);
        popupStamina->imageButtonLock = Object("imageButtonLock", ps);
        bars->popupStamina = ps;
        eng::GameObject* pw = Hidden("PopupWater");
        popupWater = pw->AddComponent<PopupWater>();
        popupWater->textDescription = Label("textDescription", pw);
        popupWater->textCost = Label("textCost", pw);
        popupWater->imageNotEnoughMoney = Object("imageNotEnoughMoney", pw);
        popupWater->buttonFullWaterFree = Hidden("buttonFullWaterFree", pw);
        bars->popupWater = pw;

        eng::GameObject* pi = Hidden("PopupItem");
        pi->AddComponent<eng::Animator>();
        item = pi->AddComponent<PopupItemDialog>();
        item->icon = Picture("icon", Object("IconHolder", pi));
        // The loop runs over the addresses of the dialog's fields, so each assignment through the
        // pointer fills the field itself. All seven objects share one name, so reach them through
        // the fields, not by a name search.
        for (auto* label : {&item->txtNamePopup, &item->txtDecriptions, &item->txtDecDiamond, &item->txtDecAds,
                            &item->txtDiamond, &item->textEarned, &item->txtNothank})
            *label = Label("Label", pi);
        item->btnDiamond = Picture("btnDiamond", pi)->gameObject()->AddComponent<eng::Button>();
        item->btnAds = Object("btnAds", pi)->AddComponent<eng::Button>();
        ads->panelPopupItem = pi;
        ads->popupItemDialog = item;
        eng::GameObject* pd = Hidden("PopupItemDiamond");
        diamondOffer = pd->AddComponent<PopupItemDiamond>();
        diamondOffer->textDiamondReward = Label("textDiamondReward", pd);
        ads->popupItemDiamond = pd;
        ads->itemDiamond = diamondOffer;

        // Fly-in items on a three-mark path: water, stamina, double money, auto-tap, diamond.
        eng::GameObject* path = Object("Path");
        // Builds three children in path order, at x 0, 500 and 1000, all at height 1200. They
        // share a name, so only their child order tells them apart.
        for (float x : {0.f, 500.f, 1000.f}) Object("Pos", path)->transform.localPosition = {x, 1200, 0};
        eng::GameObject* group = Object("GroupItem");
        // Each item starts hidden, is named after its type and shares the one path. Changing this
        // order changes what each index of flyIns means.
        for (Type t : {Type::ItemWater, Type::ItemStamina, Type::ItemX2MoneyPlay, Type::ItemAutoTap,
                       Type::RewardDiamond}) {
            auto* fly = Hidden(std::string(Name(t)), group)->AddComponent<MouseDownItemAds>();
            fly->typePopupItem = t;
            fly->posMoveCanvas = path;
            flyIns.push_back(fly);
        }
        ads->tfGroupItem = group;
        eng::GameObject* countdown = Hidden("uiUseItem");
        ads->uiUseItem = countdown;
        ads->iconItem = Picture("iconItem", countdown);
        ads->bgFill = Picture("bgFill", countdown);
        ads->imgFill = Picture("imgFill", countdown);
    }

    // The boy stays inactive until all fifteen exercises are listed, so his components are not
    // switched on with a half-filled list. He is created at the scene's root and does not need the
    // canvas.
    void MakeBoy() {
        eng::GameObject* b = eng::GameObject::Create("Boy");
        b->SetActive(false);
        b->AddComponent<eng::Animator>();
        boy = b->AddComponent<BaseCharacter>();
        b->AddComponent<PlayerController>();
        for (int id = 0; id < 15; ++id) {
            auto* ex = eng::GameObject::Create("Ex" + std::to_string(id), b)->AddComponent<Exercise>();
            ex->idEx = id;
            // Three exercises form a group, and within a group each has a different type. Id 7
            // gives group 7 / 3 = 2 and type 7 % 3 = 1; the last id, 14, gives group 4 and type 2.
            ex->idGroup = id / 3;
            ex->typeExercise = static_cast<EnumGame::TypeExercise>(id % 3);
            ex->_nameAnim = "Anim" + std::to_string(id);
            boy->baseChar._listExercise.emplace_back(ex);
        }
        b->SetActive(true);
    }

    // The gym as it starts: the manager loads the boy, then the HUD starts its loops.
    // Income ticks are off so balances stay where the test puts them.
    void StartGym(bool withVideos = true) {
        // The boy comes before the manager, which needs his object and his player controller.
        // BuildHud comes before the helper calls below, which parent to the canvas.
        MakeBoy();
        BuildHud();
        // Without videos this pointer stays null and the service is not handed to a manager here,
        // so LoadVideo must not be used in such a test.
        if (withVideos) video = MobileRewardVideoAd::Create(Object("Ads"), adService, "unit", "unit-ios");
        eng::GameObject* holder = Hidden("GameManager");
        gm = holder->AddComponent<GameManager>();
        gm->charBoy = boy->gameObject();
        // The girl is a bare object with no character component; this gym is built around the boy.
        gm->charGirl = eng::GameObject::Create("Girl");
        gm->playerController = boy->GetComponent<PlayerController>();
        gm->uIController = ui;
        // The controller and the manager point at each other. Both links are set while both
        // objects are still inactive.
        ui->gameManager = gm;
        // The flying "+" label and the floating notice.
        eng::GameObject* coin = Hidden("CoinLabel");
        coin->AddComponent<eng::Text>();
        gm->prMoney = coin;
        gm->tfEffMoney = Object("EffMoney");
        gm->tfTargetMoney = Object("MoneyCounter");
        eng::GameObject* notice = Hidden("TxtShow");
        Label("Label", notice);
        gm->prTxtShow = notice;
        notices = Object("Notices");
        gm->tfText = notices;
        // Both objects are switched on before the first Step, so that frame runs with the whole
        // gym in place. The short Advance at the end gives start-up work spread over later frames
        // time to finish.
        ui->gameObject()->SetActive(true);
        holder->SetActive(true);
        w.Step(kFrame);
        gm->timeAutoTakeMoney = 1e6f;
        w.Advance(0.1f);
    }

    // Steps at the tests' own frame length, so half a second is about 30 frames.
    void Advance(float seconds) { w.Advance(seconds, kFrame); }
    // Asks the manager, so this and the four readouts below work only after StartGym has set gm.
    G gender() const { return gm->gender(); }
    float Water() const { return Prefs::_GetWater(gender()); }
    float Stamina() const { return Prefs::_GetStamina(gender()); }
    double Money() const { return Prefs::GetMoneyCurent(gender()); }
    int Diamonds() const { return Prefs::GetDiamondCurent(gender()); }
    // Takes the last child as the newest notice and reads the text on that child's first child,
    // which matches the template built in StartGym. With three notices it reads index 2; with none
    // it returns an empty string. Adding another child ahead of the label in the template would
    // break it.
    std::string LastNotice() const {
        if (notices->childCount() == 0) return "";
        return notices->GetChild(notices->childCount() - 1)->GetChild(0)->GetComponent<eng::Text>()->text;
    }
    // A rewarded video ready to show.
    FakeAd* LoadVideo() {
        // Last returns null until a rewarded ad has been created, and the result is used
        // unchecked, so the manager must have asked for one by now. The Step after Load gives the
        // manager a frame in which to see the answer.
        FakeAd* ad = adService->Last(AdFormat::Rewarded);
        ad->Load();
        w.Step(kFrame);
        return ad;
    }
};

}  // namespace ironpulse::testing_support
