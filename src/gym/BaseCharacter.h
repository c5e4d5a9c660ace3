#pragma once
// The training client on screen: plays the selected exercise in a loop (faster for a
// while after a tap), shows the exercise's props for the weight level, shapes the body
// for its stage and dresses it (outfit, hair, the girl's legs, accessories).
#include <any>
#include <array>
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "data/records/GroupEx.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SkinnedBody.h"
#include "gym/BaseChar.h"
#include "gym/Wardrobe.h"

namespace ironpulse {

class ChangeGear;
class Equipment;
class Exercise;
class PlayerController;

class BaseCharacter : public eng::Behaviour<BaseCharacter> {
public:
    using Gender = EnumGame::Gender;

    Gender gender = Gender::MaleFat;
    eng::Ref<PlayerController> playerController;
    bool _waterPractice = true;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::GameObject> particleWarter;
    BaseChar baseChar;
    float speedAnimCurent = 1;
    float timeResetAnimAfterTap = 1;
    float MaxTapSpeedAnim = 1;
    float tempSpeedAnim = 1;
    eng::Ref<Exercise> exerciseCurent;
    std::vector<GroupEx> listGroupExerciseBoy;
    int lvMuscle = 0;
    eng::Ref<eng::SkinnedBody> skin;
    // Body texture indices for stage <= 1, stages 2-3 and stage 4 (girl and fat model).
    std::array<int, 3> texturesMold{0, 1, 2};
    int idClothesCurent = 0;
    std::string moldClothesDefault = "fat10_";
    int idClothesDefault = 0;
    std::string moldLegDefault = "Leg_fat10_";
    int idLegDefault = 0;
    eng::Ref<eng::GameObject> tempObj0, tempObj1;
    // The outfit slots of this character (same object).
    eng::Ref<ChangeGear> changeGear;
    eng::Ref<Equipment> equipment;

    void ShowExercise(int id);
    void PlayAnimEx();
    void StopAnimPlay();
    void PlayAnim(const std::string& nameanim);
    std::string GetNameAnim() const;
    void ChangeSpeedAmim();
    void ChangeSpeedAmimUseItemAds(bool isAuto);
    void LoadAnimSpeedDefault();
    void LoadChangeLevelWeight(int lv);
    void LoadMuscle(int lvMuscle);
    // The body's blend shapes of stage 0..4 (clamped) for a client of `gender`.
    static void ApplyStageShape(eng::SkinnedBody* body, Gender gender, int stage);
    void LoadClosthing(int lvMuscle, int idClothes);
    void ReLoadSkin();
    void LoadSkin(int id, bool remove);
    void PlayWaterEff();
    void ShowListTools(Exercise* exercise, bool isShow);

    // Caller side of the slot convention: put on only over the slot's bare piece,
    // take off only the very piece worn.
    void AddClothes(const std::string& itemType, const std::string& slug, int slot, const std::string& emptySlug);
    void RemoveClothes(const std::string& itemType, const std::string& slug, int slot);
    // Slug worn in a slot ("" when the slots are not set up).
    std::string SlugInSlot(int slot) const;

    void OnUseSkinHandle(const std::any& payload);
    void OnReloadCloseShopHandle(const std::any& payload);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Wardrobe wardrobe() const;
    eng::Routine CoResetSpeed();
    void ApplySpeed(float speed);
    eng::RoutineHandle resetSpeed_;
};

}  // namespace ironpulse
