#pragma once
// One exercise in the HUD's group list: shows lock, price, income and progress,
// selects the exercise when bought or offers it for purchase.
#include <any>
#include <string>

#include "data/EnumGame.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace ironpulse {

class Exercise;
class GameManager;
class ItemExercise;

// The list's shared selection: the selected item (none at start) and the item whose
// purchase dialog is open. (They belong with Util's statics; kept here so the
// number helpers stay free of scene types.)
struct ExerciseSelection {
    static inline eng::Ref<ItemExercise> itemExerciseSelect;
    static inline eng::Ref<ItemExercise> itemExerciseBuy;
};

class ItemExercise : public eng::Behaviour<ItemExercise> {
public:
    // Scene references.
    eng::Ref<eng::Image> bgItem;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Image> bgrType;
    eng::Ref<eng::Image> iconType;
    eng::Ref<eng::GameObject> goInfo;
    eng::Ref<eng::Text> txtName;
    eng::Ref<eng::Text> txtNameMax;
    eng::Ref<eng::Text> textIncome;
    eng::Ref<eng::Image> fillProgress;
    eng::Ref<eng::GameObject> iconLock;  // carries its own Animator (the wobble)
    eng::Ref<eng::Text> txtPrice;
    // Sprite names.
    std::string spIconArm, spIconLeg, spIconBody;
    std::string spBgSelect, spBgLock, spBgMax;
    std::string spTypeSelect, spTypeLock, spTypeMax;
    std::string spIconDefault;

    // Data.
    int idGroup = 0;
    eng::Ref<Exercise> exercise;
    eng::Ref<GameManager> gameManager;

    void SetInfo(int idGroup, Exercise* exercise);
    void LoadEx();
    bool CheckMax();
    void OnClick();
    void SelectedEx();
    void UnSelect();
    void UnlockEx();
    std::string GetIconTypeDefault(EnumGame::TypeExercise typeExercise) const;
    // The exercise is bought by the active client.
    bool isBought() const;
    void OnUpdateMoneyHandle(const std::any& payload);

    // A Button on the item's object is wired to OnClick here, so every copy of the
    // template calls its own item.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyMaxLook();
    int buttonListener_ = 0;
};

}  // namespace ironpulse
