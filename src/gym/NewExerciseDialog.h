#pragma once
// Confirmation of an exercise purchase, opened by the HUD for the offered item.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace ironpulse {

class NewExerciseDialog : public eng::Behaviour<NewExerciseDialog> {
public:
    eng::Ref<eng::Image> imgIcon;     // the exercise's icon
    eng::Ref<eng::Button> btnOk;      // wired to btnOkNewExClick on creation when set

    void SetInfo(const std::string& spIcon);
    void btnOkNewExClick();
    void UnlockNewEx();

    void Awake() override;

private:
    int okListener_ = 0;
};

}  // namespace ironpulse
