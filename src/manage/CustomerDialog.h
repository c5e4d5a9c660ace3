#pragma once
// The client choice: the boy ("Harry") or the girl ("Luna"), each renameable. Money and
// the other per-client values are kept apart per client, so switching client reloads the
// gym with the other one's progress.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

class CustomerDialog : public eng::Behaviour<CustomerDialog> {
public:
    eng::Ref<eng::GameObject> bgNoSelectBoy, bgNoSelectGirl;  // dim the client not chosen
    eng::Ref<eng::InputField> inputField;
    eng::Ref<eng::Text> textDisplayMale, textDisplayFemale;
    // "7/12": how much of the name field's limit is used, red once it is full.
    eng::Ref<eng::Text> txtNameLimit;
    eng::Color limitColor = eng::Color::Hex(0x6F7893), limitFullColor = eng::Color::Hex(0xE8344E);
    // Hidden until a client has been chosen once: the first start cannot be skipped.
    eng::Ref<eng::GameObject> btnClose;
    std::string currentNameMale, currentNameFemale;
    int tempId = 0;  // 0 the boy, 1 the girl
    // Seconds of fade before the gym reloads.
    float reloadDelay = 1.f;
    int gymSceneIndex = 1;

    void ShowUI(int id);
    void btnChooseCharClick(int id);
    void btnOkChooseCharClick();
    void SaveName();
    void OnClickClose();

    // The selected client's name plate follows the field while a name is typed.
    void OnNameTyped(const std::string& typed);

    void Awake() override;
    void OnEnable() override;

private:
    int typedListener_ = 0;
    eng::Routine CoReload();
    bool reloading_ = false;
};

}  // namespace ironpulse
