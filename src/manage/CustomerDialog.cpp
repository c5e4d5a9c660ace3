/*
 * Lets the player pick one of two clients and rename both, then reloads the gym when the choice
 * calls for it. The choice (tempId) and the two working names stay in the dialog until OK; only
 * the default names of a first start are saved earlier. Typing changes just the name plate, and
 * switching client or pressing OK takes the field's text over into the working name. OK with the
 * client already in use merely closes the dialog, while another client or the very first choice
 * starts the fade and the scene load.
 */
#include "manage/CustomerDialog.h"

#include "data/PlayerPrefsSave.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "services/SendEventFirebase.h"
#include "ui/UIController.h"
#include "widgets/FadeEffect.h"

namespace ironpulse {

using eng::Debug;
using Prefs = PlayerPrefsSave;
using Gender = EnumGame::Gender;

namespace {

// A name the player typed, without surrounding blanks; empty when nothing usable is left.
std::string CleanName(const std::string& typed) {
    // Blanks inside the name stay. In "  Max " the first usable character is at 2 and the last at
    // 4, so 3 characters are kept from position 2.
    const auto first = typed.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = typed.find_last_not_of(" \t\r\n");
    return typed.substr(first, last - first + 1);
}

}  // namespace

void CustomerDialog::Awake() {
    // The kept listener id stops a second call from registering the field twice.
    if (typedListener_ || !inputField) return;
    // The listener holds a Ref and tests it at each call, since the field may still report a
    // change when the dialog is gone.
    typedListener_ = inputField->onValueChanged.AddListener([self = eng::Ref<CustomerDialog>(this)](const std::string& t) {
        if (self) self->OnNameTyped(t);
    });
}

void CustomerDialog::OnNameTyped(const std::string& typed) {
    const std::string name = CleanName(typed);
    eng::Text* plate = (tempId == 1 ? textDisplayFemale : textDisplayMale).get();
    // A field emptied while typing shows the working name again, the one SaveName would keep.
    if (plate) plate->text = name.empty() ? (tempId == 1 ? currentNameFemale : currentNameMale) : name;
    if (!txtNameLimit || !inputField || inputField->characterLimit <= 0) return;
    int used = 0;
    // Counts characters rather than bytes: UTF-8 continuation bytes have the top bits 10 and are
    // passed over, so an accented letter stored in two bytes counts once. The raw text is
    // measured, surrounding blanks included.
    for (unsigned char c : typed)
        if ((c & 0xC0) != 0x80) ++used;
    txtNameLimit->text = std::to_string(used) + "/" + std::to_string(inputField->characterLimit);
    txtNameLimit->color = used >= inputField->characterLimit ? limitFullColor : limitColor;
}

void CustomerDialog::OnEnable() {
    // Cleared at each opening, as otherwise OK would stay dead after an earlier choice.
    reloading_ = false;
    tempId = Prefs::CharCurent();
    std::string male = Prefs::GetCurrentPlayerName(Gender::MaleScrawny);
    std::string female = Prefs::GetCurrentPlayerName(Gender::Female);
    // Until a first choice is confirmed, each opening puts the default names back, in the save as
    // well as on the plates.
    if (Prefs::FirtOpen() == 0) {
        const Prefs::Batch batch;
        male = "Harry";
        female = "Luna";
        Prefs::SetCurrentPlayerName(Gender::MaleScrawny, male);
        Prefs::SetCurrentPlayerName(Gender::Female, female);
    }
    // Closing before the very first choice would leave a gym without a client.
    if (btnClose) btnClose->SetActive(Prefs::FirtOpen() != 0);
    if (textDisplayMale) textDisplayMale->text = male;
    if (textDisplayFemale) textDisplayFemale->text = female;
    currentNameMale = textDisplayMale ? textDisplayMale->text : male;
    currentNameFemale = textDisplayFemale ? textDisplayFemale->text : female;
    ShowUI(tempId);
}

void CustomerDialog::ShowUI(int id) {
    if (id != 0 && id != 1) return;
    if (bgNoSelectBoy) bgNoSelectBoy->SetActive(id == 1);
    if (bgNoSelectGirl) bgNoSelectGirl->SetActive(id == 0);
    if (inputField) inputField->SetText(id == 1 ? currentNameFemale : currentNameMale);
}

void CustomerDialog::btnChooseCharClick(int id) {
    if (id != 0 && id != 1) return;
    // What was typed so far belongs to the client selected until now.
    if (inputField) {
        const std::string name = CleanName(inputField->text);
        if (!name.empty()) {
            if (tempId == 1) currentNameFemale = name;
            else currentNameMale = name;
        }
    }
    if (tempId == 1 && textDisplayFemale) textDisplayFemale->text = currentNameFemale;
    if (tempId == 0 && textDisplayMale) textDisplayMale->text = currentNameMale;
    // Switched only after the typed name has been stored under the old client, and before ShowUI
    // refills the field: OnNameTyped picks the plate by tempId, so the old value would send the
    // new client's name to the wrong plate.
    tempId = id;
    ShowUI(id);
}

void CustomerDialog::SaveName() {
    if (inputField) {
        // A blank field keeps the client's previous name rather than saving an empty one.
        const std::string name = CleanName(inputField->text);
        if (!name.empty()) {
            if (tempId == 1) currentNameFemale = name;
            else currentNameMale = name;
        }
    }
    // Both names are saved, because the client not selected now may have been renamed before the
    // switch.
    Prefs::SetCurrentPlayerName(Gender::MaleScrawny, currentNameMale);
    Prefs::SetCurrentPlayerName(Gender::Female, currentNameFemale);
    if (textDisplayMale) textDisplayMale->text = currentNameMale;
    if (textDisplayFemale) textDisplayFemale->text = currentNameFemale;
}

void CustomerDialog::btnOkChooseCharClick() {
    if (reloading_) return;  // the gym is already on its way back
    const Prefs::Batch batch;  // one action, saved whole
    SendEventFirebase::SendEvent_choose_client(Prefs::CharCurent() == 0 ? Gender::MaleScrawny : Gender::Female);
    // Comes before the early return below, so a rename is kept even when the client stays the
    // same.
    SaveName();
    if (Prefs::FirtOpen() != 0) {
        // The same client needs no other progress loaded; hiding the parent takes the dialog and
        // its backdrop away together.
        if (tempId == Prefs::CharCurent()) {
            if (eng::GameObject* parent = gameObject()->parent()) parent->SetActive(false);
            else gameObject()->SetActive(false);
            return;
        }
        Prefs::CharCurent(tempId);
    } else {
        Prefs::CharCurent(tempId);
        // After the reload GymManagement::Start finds this 1, holds the calendar back for that run
        // and moves the value on to 2.
        Prefs::FirtOpen(1);
        Prefs::isShowTutorial(1);
    }
    // Set before the wait starts, so a second press during the fade can neither save again nor
    // load the scene twice.
    reloading_ = true;
    StartCoroutine(CoReload());
}

eng::Routine CustomerDialog::CoReload() {
    if (UIController* ui = UIController::Instance.get(); ui && ui->panelFadeEffect)
        if (auto* fade = ui->panelFadeEffect->GetComponent<FadeEffect>()) fade->DoFadeOut();
    // The wait and the reload happen even when no fade effect was found.
    co_await eng::WaitForSeconds(reloadDelay);
    eng::World::Get().scenes.LoadScene(gymSceneIndex);
}

void CustomerDialog::OnClickClose() {
    // The dialog sits on the dimmed first-start backdrop; leaving that up would block the HUD.
    gameObject()->SetActive(false);
    if (eng::GameObject* parent = gameObject()->parent()) parent->SetActive(false);
}

}  // namespace ironpulse
