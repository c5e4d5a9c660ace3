/*
 * Keeps the training client's exercise, animation speed, props, body and clothes in step.
 * ShowExercise sets the current exercise, from which animation, tools and weight props are then
 * read, and _waterPractice decides whether it plays or stands still. LoadMuscle saves a stage,
 * shapes the body and dresses it. Clothing work goes to a Wardrobe over the two slot components,
 * also when shop events arrive between OnEnable and OnDisable.
 */
#include "gym/BaseCharacter.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "gym/Exercise.h"
#include "gym/PlayerController.h"
#include "gym/Wardrobe.h"
#include "manage/ChangeGear.h"
#include "manage/Equipment.h"
#include "ui/UIController.h"

namespace ironpulse {

namespace {

constexpr const char* kIdleAnim = "Running_Idle";

// Blend-shape weights per body stage: {index, weight} pairs after the one index zeroed first.
struct StageShape {
    int zeroFirst;  // -1: none
    int a, b;       // the two indices set
    float wa[5], wb[5];
};
// The boy at stage 1 gets index 1 at 0, index 0 at 70 and index 2 at 20. The girl has no index to
// zero. Any gender other than these two uses the fat table.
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

// Looks up only what is not already assigned, so references set beforehand win.
void BaseCharacter::Awake() {
    if (!anim) anim = GetComponent<eng::Animator>();
    if (!skin) skin = gameObject()->GetComponentInChildren<eng::SkinnedBody>(true);
    if (!changeGear) changeGear = GetComponent<ChangeGear>();
    if (!equipment) equipment = GetComponent<Equipment>();
}

void BaseCharacter::Start() {
    RemoteFirebase* data = RemoteFirebase::Instance.get();
    // Despite its name, the list holds the girl's groups for a female character.
    if (data)
        listGroupExerciseBoy = gender == Gender::Female ? data->listGroupExerciseGirl : data->listGroupExerciseBoy;
    // Names are matched by idEx, not by position. If an id occurs twice the last entry wins, and
    // an exercise without an entry keeps its name.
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
    // The dispatcher may already be gone at shutdown, so it is asked for only if it exists. The
    // removals must mirror the registrations in OnEnable.
    if (!EventDispatcher::HasInstance()) return;
    auto* bus = EventDispatcher::Instance();
    bus->RemoveListener(EventID::OnUseSkin, MakeCallback(this, &BaseCharacter::OnUseSkinHandle));
    bus->RemoveListener(EventID::OnReloadCloseShop, MakeCallback(this, &BaseCharacter::OnReloadCloseShopHandle));
}

void BaseCharacter::OnUseSkinHandle(const std::any& payload) {
    // The event must carry a MessagerSkin.
    const auto& msg = PayloadAs<MessagerSkin>(payload);
    LoadSkin(msg.idSkin, msg.isUse);
}

void BaseCharacter::OnReloadCloseShopHandle(const std::any&) { ReLoadSkin(); }

// ---------------------------------------------------------------- exercises and animation

void BaseCharacter::ShowExercise(int id) {
    // An unknown id leaves the current exercise and its tools as they were.
    Exercise* next = baseChar.At(id);
    if (!next) {
        eng::Debug::LogError("BaseCharacter: no exercise " + std::to_string(id) + " in the list of '" +
                             gameObject()->name + "'");
        return;
    }
    // Old tools are hidden before new ones are shown, so a tool in both lists, or the same
    // exercise chosen again, ends up visible.
    if (Exercise* prev = exerciseCurent.get()) ShowListTools(prev, false);
    // Must come before PlayAnimEx, which takes its animation from exerciseCurent.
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
    // Below stage 3 the girl has her own squat animation; lvMuscle comes from LoadClosthing.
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
    // Played only when the state differs, so calling this again does not restart the running loop.
    if (anim && anim->currentState() != name) PlayAnim(name);
    if (Exercise* ex = exerciseCurent.get(); ex && ex->_Effect) ex->_Effect->SetActive(true);
    if (UIController* ui = UIController::Instance.get()) {
        ui->UpdateFillWater();
        ui->UpdateDayGame();
    }
}

// An exercise with an effect stops by hiding it and idling at normal speed. Any other freezes at
// speed 0 in its own animation, at _normalizedTimeIdle: 0.25 would be the pose a quarter of the
// way through.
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
    // Each tap restarts the timer. Without the stop, an earlier tap's timer would end the boost of
    // a later one too soon.
    StopCoroutine(resetSpeed_);
    resetSpeed_ = StartCoroutine(CoResetSpeed());
}

eng::Routine BaseCharacter::CoResetSpeed() {
    co_await eng::WaitForSeconds(timeResetAnimAfterTap);
    // The routine is about to end, so its handle is dropped and a later tap has nothing stale to
    // stop.
    resetSpeed_ = {};
    ApplySpeed(speedAnimCurent);
}

void BaseCharacter::ChangeSpeedAmimUseItemAds(bool isAuto) {
    if (!_waterPractice) return;
    if (isAuto) {
        ApplySpeed(speedAnimCurent * 2);
        // A tap's pending reset would otherwise drop the doubled speed back to normal.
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
    // Twenty levels are shared among n weights. With n = 4 the step is 5, so level 12 passes the
    // thresholds 0, 5 and 10 and shows the weight at index 2. With more than 20 weights the step
    // is 0 and the last one shows.
    const int step = 20 / n;
    const int n1 = static_cast<int>(ex->_listLevel1.size());
    // Everything is hidden first, so a negative level, which passes no threshold, shows no weight.
    for (int i = 0; i < n; ++i) {
        if (ex->_listLevel[static_cast<std::size_t>(i)]) ex->_listLevel[static_cast<std::size_t>(i)]->SetActive(false);
        if (i < n1 && ex->_listLevel1[static_cast<std::size_t>(i)])
            ex->_listLevel1[static_cast<std::size_t>(i)]->SetActive(false);
    }
    for (int j = 0; j < n; ++j) {
        if (lv < j * step) continue;
        // Each weight reached hides the one before, so only the heaviest reached stays. On the
        // first pass this also hides a weight left from another exercise.
        if (tempObj0) tempObj0->SetActive(false);
        tempObj0 = ex->_listLevel[static_cast<std::size_t>(j)];
        if (tempObj0) tempObj0->SetActive(true);
        if (n1 > 0) {
            if (tempObj1) tempObj1->SetActive(false);
            // A second list shorter than the first leaves an empty reference, so the higher
            // weights have no second prop.
            tempObj1 = j < n1 ? ex->_listLevel1[static_cast<std::size_t>(j)] : eng::Ref<eng::GameObject>{};
            if (tempObj1) tempObj1->SetActive(true);
        }
    }
}

// ---------------------------------------------------------------- body and outfit

void BaseCharacter::LoadMuscle(int stage) {
    // The stage is saved as given; only the shape lookup clamps it.
    PlayerPrefsSave::CurrentLevelMuscle(stage);
    ApplyStageShape(skin.get(), gender, stage);
    LoadClosthing(stage, idClothesCurent);
}

void BaseCharacter::ApplyStageShape(eng::SkinnedBody* body, Gender gender, int stage) {
    if (!body) return;
    const int s = std::clamp(stage, 0, 4);
    const StageShape& shape = ShapeOf(gender);
    // This index has no part in the blend, so a weight left on it would distort the shape.
    if (shape.zeroFirst >= 0) body->SetBlendShapeWeight(shape.zeroFirst, 0);
    body->SetBlendShapeWeight(shape.a, shape.wa[s]);
    body->SetBlendShapeWeight(shape.b, shape.wb[s]);
}

// Built anew on each call, so it works with the components assigned at that moment.
Wardrobe BaseCharacter::wardrobe() const { return Wardrobe(changeGear.get(), equipment.get()); }

std::string BaseCharacter::SlugInSlot(int slot) const { return wardrobe().SlugInSlot(slot); }

void BaseCharacter::AddClothes(const std::string& itemType, const std::string& slug, int slot,
                               const std::string& emptySlug) {
    wardrobe().AddClothes(itemType, slug, slot, emptySlug);
}

void BaseCharacter::RemoveClothes(const std::string& itemType, const std::string& slug, int slot) {
    wardrobe().RemoveClothes(itemType, slug, slot);
}

void BaseCharacter::LoadClosthing(int stage, int idClothes) {
    // Set before dressing and kept for GetNameAnim, which picks the squat by it.
    lvMuscle = stage;
    // Stages 0 and 1 take the first texture, 2 and 3 the second, 4 the third. The scrawny model
    // keeps its texture.
    if (gender != Gender::MaleScrawny && skin)
        skin->textureIndex = texturesMold[stage <= 1 ? 0u : stage == 4 ? 2u : 1u];
    wardrobe().DressForStage(gender, stage, idClothes,
                             {moldClothesDefault, idClothesDefault, moldLegDefault, idLegDefault});
}

void BaseCharacter::LoadSkin(int id, bool remove) { wardrobe().LoadSkin(id, remove); }

void BaseCharacter::ReLoadSkin() { wardrobe().ReLoadSkin(gender); }

}  // namespace ironpulse
