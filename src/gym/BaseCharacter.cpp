#include "gym/BaseCharacter.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "gym/Exercise.h"
#include "gym/PlayerController.h"
#include "manage/ChangeGear.h"
#include "manage/Equipment.h"
#include "ui/UIController.h"

namespace ironpulse {

namespace {

constexpr const char* kIdleAnim = "Running_Idle";

const char* ClothesMould(int stage) {
    switch (stage) {
    case 1: return "fat07_";
    case 2: return "fat03_";
    case 3: return "fat00_";
    case 4: return "muscle_";
    default: return "fat10_";
    }
}

const char* LegMould(int stage) {
    switch (stage) {
    case 1: return "Leg_fat07_";
    case 2: return "Leg_fat03_";
    case 3: return "Leg_Fit00_";
    case 4: return "Leg_Muscle_";
    default: return "Leg_fat10_";
    }
}

// One accessory: its piece (numbered pieces take off their predecessor first) and slot.
struct Accessory {
    const char* piece;
    int number;  // -1: not a numbered piece
    int slot;
    const char* type;
    const char* empty;
};
constexpr Accessory kAccessories[] = {
    {"shoes_", 0, 6, "ChestArmor", "no_armor"},
    {"eyesbrow_", 1, 4, "Mustache", "no_mustache"},
    {"pillow_covers_0", -1, 8, "Knee", "pillow_covers"},
    {"gloves_", 0, 1, "Chest", "naked_chest"},
    {"smart_watch", -1, 7, "Feet", "naked_slug"},
    {"eyesbrow_", 0, 4, "Mustache", "no_mustache"},
};

// Blend-shape weights per body stage: {index, weight} pairs after the one index zeroed first.
struct StageShape {
    int zeroFirst;  // -1: none
    int a, b;       // the two indices set
    float wa[5], wb[5];
};
const StageShape& ShapeOf(EnumGame::Gender g) {
    static const StageShape boy{1, 0, 2, {100, 70, 50, 30, 0}, {0, 20, 50, 70, 100}};
    static const StageShape girl{-1, 0, 1, {0, 0, 0, 0, 100}, {100, 70, 30, 0, 0}};
    static const StageShape fat{0, 1, 2, {100, 70, 50, 30, 0}, {0, 0, 50, 70, 100}};
    switch (g) {
    case EnumGame::Gender::MaleScrawny: return boy;
    case EnumGame::Gender::Female: return girl;
    default: return fat;
    }
}

}  // namespace

void BaseCharacter::Awake() {
    if (!anim) anim = GetComponent<eng::Animator>();
    if (!skin) skin = gameObject()->GetComponentInChildren<eng::SkinnedBody>(true);
    if (!changeGear) changeGear = GetComponent<ChangeGear>();
    if (!equipment) equipment = GetComponent<Equipment>();
}

void BaseCharacter::Start() {
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    if (data)
        listGroupExerciseBoy = gender == Gender::Female ? data->listGroupExerciseGirl : data->listGroupExerciseBoy;
    for (const GroupEx& group : listGroupExerciseBoy)
        for (const OderEx& entry : group.listGroup)
            for (const auto& ex : baseChar._listExercise)
                if (ex && ex->idEx == entry.idEx) ex->_nameExercise = entry.nameEx;
    ReLoadSkin();
}

void BaseCharacter::OnEnable() {
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::OnUseSkin, MakeCallback(this, &BaseCharacter::OnUseSkinHandle));
    bus->RegisterListener(EventID::OnReloadCloseShop, MakeCallback(this, &BaseCharacter::OnReloadCloseShopHandle));
}

void BaseCharacter::OnDisable() {
    if (!EventDispatcher::HasInstance()) return;
    auto* bus = EventDispatcher::Instance();
    bus->RemoveListener(EventID::OnUseSkin, MakeCallback(this, &BaseCharacter::OnUseSkinHandle));
    bus->RemoveListener(EventID::OnReloadCloseShop, MakeCallback(this, &BaseCharacter::OnReloadCloseShopHandle));
}

void BaseCharacter::OnUseSkinHandle(const std::any& payload) {
    const auto& msg = PayloadAs<MessagerSkin>(payload);
    LoadSkin(msg.idSkin, msg.isUse);
}

void BaseCharacter::OnReloadCloseShopHandle(const std::any&) { ReLoadSkin(); }

// ---------------------------------------------------------------- exercises and animation

void BaseCharacter::ShowExercise(int id) {
    Exercise* next = baseChar.At(id);
    if (!next) {
        eng::Debug::LogError("BaseCharacter: no exercise " + std::to_string(id) + " in the list of '" +
                             gameObject()->name + "'");
        return;
    }
    if (Exercise* prev = exerciseCurent.get()) ShowListTools(prev, false);
    exerciseCurent = next;
    PlayAnimEx();
    ShowListTools(next, true);
    if (playerController) playerController->SetStartRotate(next);
}

void BaseCharacter::ShowListTools(Exercise* exercise, bool isShow) {
    if (!exercise) return;
    for (const auto& tool : exercise->_listTools)
        if (tool) tool->SetActive(isShow);
}

std::string BaseCharacter::GetNameAnim() const {
    const Exercise* ex = exerciseCurent.get();
    if (!ex) return kIdleAnim;
    if (gender == Gender::Female && ex->_nameAnim == "Squad" && lvMuscle < 3) return "Squad_fat";
    return ex->_nameAnim;
}

void BaseCharacter::ApplySpeed(float speed) {
    tempSpeedAnim = speed;
    if (anim) anim->speed = speed;
}

void BaseCharacter::PlayAnim(const std::string& nameanim) {
    if (anim) anim->Play(nameanim);
}

void BaseCharacter::PlayAnimEx() {
    if (!_waterPractice) {
        StopAnimPlay();
        return;
    }
    ApplySpeed(speedAnimCurent);
    const std::string name = GetNameAnim();
    if (anim && anim->currentState() != name) PlayAnim(name);
    if (Exercise* ex = exerciseCurent.get(); ex && ex->_Effect) ex->_Effect->SetActive(true);
    if (UIController* ui = UIController::Instance.get()) {
        ui->UpdateFillWater();
        ui->UpdateDayGame();
    }
}

void BaseCharacter::StopAnimPlay() {
    Exercise* ex = exerciseCurent.get();
    if (ex && ex->_Effect) {
        ex->_Effect->SetActive(false);
        PlayAnim(kIdleAnim);
        ApplySpeed(1);
        return;
    }
    if (anim) anim->Play(GetNameAnim(), -1, ex ? ex->_normalizedTimeIdle : 0.f);
    ApplySpeed(0);
}

void BaseCharacter::ChangeSpeedAmim() {
    if (!_waterPractice) return;
    ApplySpeed(speedAnimCurent * MaxTapSpeedAnim);
    StopCoroutine(resetSpeed_);
    resetSpeed_ = StartCoroutine(CoResetSpeed());
}

eng::Routine BaseCharacter::CoResetSpeed() {
    co_await eng::WaitForSeconds(timeResetAnimAfterTap);
    resetSpeed_ = {};
    ApplySpeed(speedAnimCurent);
}

void BaseCharacter::ChangeSpeedAmimUseItemAds(bool isAuto) {
    if (!_waterPractice) return;
    if (isAuto) {
        ApplySpeed(speedAnimCurent * 2);
        StopCoroutine(resetSpeed_);
    } else {
        ApplySpeed(speedAnimCurent);
    }
}

void BaseCharacter::LoadAnimSpeedDefault() {
    if (_waterPractice) ApplySpeed(speedAnimCurent);
}

void BaseCharacter::PlayWaterEff() {
    if (!particleWarter) return;
    // Re-showing the effect restarts it.
    particleWarter->SetActive(false);
    particleWarter->SetActive(true);
}

// ---------------------------------------------------------------- weight props

void BaseCharacter::LoadChangeLevelWeight(int lv) {
    Exercise* ex = exerciseCurent.get();
    if (!ex) return;
    const int n = static_cast<int>(ex->_listLevel.size());
    if (n == 0) return;
    const int step = 20 / n;
    const int n1 = static_cast<int>(ex->_listLevel1.size());
    for (int i = 0; i < n; ++i) {
        if (ex->_listLevel[static_cast<std::size_t>(i)]) ex->_listLevel[static_cast<std::size_t>(i)]->SetActive(false);
        if (i < n1 && ex->_listLevel1[static_cast<std::size_t>(i)])
            ex->_listLevel1[static_cast<std::size_t>(i)]->SetActive(false);
    }
    for (int j = 0; j < n; ++j) {
        if (lv < j * step) continue;
        if (tempObj0) tempObj0->SetActive(false);
        tempObj0 = ex->_listLevel[static_cast<std::size_t>(j)];
        if (tempObj0) tempObj0->SetActive(true);
        if (n1 > 0) {
            if (tempObj1) tempObj1->SetActive(false);
            tempObj1 = j < n1 ? ex->_listLevel1[static_cast<std::size_t>(j)] : eng::Ref<eng::GameObject>{};
            if (tempObj1) tempObj1->SetActive(true);
        }
    }
}

// ---------------------------------------------------------------- body and outfit

void BaseCharacter::LoadMuscle(int stage) {
    PlayerPrefsSave::CurrentLevelMuscle(stage);
    const int s = std::clamp(stage, 0, 4);
    if (eng::SkinnedBody* body = skin.get()) {
        const StageShape& shape = ShapeOf(gender);
        if (shape.zeroFirst >= 0) body->SetBlendShapeWeight(shape.zeroFirst, 0);
        body->SetBlendShapeWeight(shape.a, shape.wa[s]);
        body->SetBlendShapeWeight(shape.b, shape.wb[s]);
    }
    LoadClosthing(stage, idClothesCurent);
}

std::string BaseCharacter::SlugInSlot(int slot) const {
    const Equipment* eq = equipment.get();
    if (!eq || slot < 0 || static_cast<std::size_t>(slot) >= eq->equippedItems.size()) return "";
    return eq->equippedItems[static_cast<std::size_t>(slot)].Slug;
}

void BaseCharacter::AddClothes(const std::string& itemType, const std::string& slug, int slot,
                               const std::string& emptySlug) {
    if (!changeGear || SlugInSlot(slot) != emptySlug) return;
    changeGear->EquipItem(itemType, slug);
}

void BaseCharacter::RemoveClothes(const std::string& itemType, const std::string& slug, int slot) {
    if (!changeGear || SlugInSlot(slot) != slug) return;
    changeGear->UnequipItem(itemType, slug);
}

void BaseCharacter::LoadClosthing(int stage, int idClothes) {
    lvMuscle = stage;
    if (gender != Gender::MaleScrawny && skin)
        skin->textureIndex = texturesMold[stage <= 1 ? 0u : stage == 4 ? 2u : 1u];

    const int id = std::clamp(idClothes, 0, 4);
    const std::string mould = ClothesMould(stage);
    if (id != idClothesDefault || mould != moldClothesDefault)
        RemoveClothes("Legs", moldClothesDefault + std::to_string(idClothesDefault), 0);
    AddClothes("Legs", mould + std::to_string(id), 0, "naked_legs");
    moldClothesDefault = mould;
    idClothesDefault = id;

    // Hair: the previous cut comes off before the new one goes on. Whatever cut is worn
    // is taken off, not only the one numbered just below, so an outfit chosen out of
    // order never leaves the old hair on and the new one refused.
    const std::string hair = "hair_" + std::to_string(std::min(id, 4));
    if (idClothes > 0) RemoveClothes("Hair", "hair_" + std::to_string(std::min(id - 1, 3)), 2);
    if (const std::string worn = SlugInSlot(2); worn != hair && worn.rfind("hair_", 0) == 0)
        RemoveClothes("Hair", worn, 2);
    AddClothes("Hair", hair, 2, "bald_head");

    if (gender == Gender::Female) {
        const std::string legMould = LegMould(stage);
        if (id != idLegDefault || legMould != moldLegDefault)
            RemoveClothes("HandRight", moldLegDefault + std::to_string(idLegDefault), 5);
        AddClothes("HandRight", legMould + std::to_string(id), 5, "empty_hand_r");
        moldLegDefault = legMould;
        idLegDefault = id;
    }
}

void BaseCharacter::LoadSkin(int id, bool remove) {
    if (id < 0 || id >= static_cast<int>(std::size(kAccessories))) return;
    const Accessory& a = kAccessories[id];
    const std::string slug = a.number < 0 ? a.piece : a.piece + std::to_string(a.number);
    if (remove) {
        RemoveClothes(a.type, slug, a.slot);
        return;
    }
    if (a.number > 0) RemoveClothes(a.type, a.piece + std::to_string(a.number - 1), a.slot);
    AddClothes(a.type, slug, a.slot, a.empty);
}

void BaseCharacter::ReLoadSkin() {
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    if (!data) return;
    const auto& table = gender == Gender::Female ? data->dataItemAccsGirl : data->dataItemAccsBoy;
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        LoadSkin(i, !PlayerPrefsSave::GetEquipItemAcc(gender, i));
}

}  // namespace ironpulse
