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
    eng::Ref<eng::Text> txtName;      // the offered exercise's name
    eng::Ref<eng::Text> txtPrice;     // and what it costs
    eng::Ref<eng::Button> btnOk;      // wired to btnOkNewExClick on creation when set

    // Shows the icon, and the name and price of the exercise on offer.
    void SetInfo(const std::string& spIcon);
    void btnOkNewExClick();
    void UnlockNewEx();

    void Awake() override;

private:
    int okListener_ = 0;
};

}  // namespace ironpulse
