/*
 * Builds the panel where the player picks one of two clients and names them, then gives its
 * widgets to a CustomerDialog and the panel itself to the tutorial. Taps go straight to the
 * dialog's methods, and the dialog reaches the name labels, dimming covers and input field through
 * the pointers set here. The HUD's tutorial must already exist, since the finished panel is stored
 * in it at the end.
 */
#include "scenes/hud/HudBuild.h"

#include "engine/Animator.h"
#include "manage/CustomerDialog.h"
#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/TutorialManager.h"
#include "scenes/hud/HudKit.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

// The client choice, in the bubble the welcome leads to.
void BuildCustomerDialog(HudBuild& b, GameObject* welcomePanel) {
    TutorialManager* tut = b.hud.tutorial;
    // A zero-size pivot parked 1600 left of the panel's centre; everything below hangs from it, so
    // moving this one object moves the whole choice.
    GameObject* select = MakeRect("goTutSelectGender", welcomePanel, kCenter, {0, 0}, {-1600, 290});
    auto* dialog = select->AddComponent<CustomerDialog>();
    b.hud.customerDialog = dialog;
    {
        const float cx = 170;  // the bubble's centre from the point it slides
        // The speaker's portrait the tutorial sets on every bubble: the choice's cards show both
        // clients themselves, so it stays hidden here (shown, it floated over the coin counter).
        GameObject* portrait = MakeRect("Portrait", select, kCenter, {190, 190}, {cx - 330, 520});
        Image* face = AddImage(portrait, Hex(0xDDE6F5), "circle");
        face->raycastTarget = false;
        face->nativeSize = {200, 200};
        portrait->AddComponent<Animator>();
        portrait->SetActive(false);
        // The pivot's 290 and this -220 put the card's centre 70 above the middle of the welcome
        // panel.
        GameObject* card = MakeRect("Dialog", select, kCenter, {960, 1000}, {cx, -220});
        AddImage(card, Color::white(), "roundrect", 56);
        // Positive y lifts the header 50 above the card's top edge, leaving 60 of its 110 inside.
        GameObject* head = MakeRect("Header", card, kTop, {900, 110}, {0, 50});
        AddImage(head, kOrange, "roundrect", 36)->raycastTarget = false;
        Label(head, "Title", "CHOOSE YOUR CLIENT", 52, kCenter, {880, 100}, {0, 0});

        // Makes one client card and returns its name label and dimming cover, the two parts the
        // dialog needs later.
        auto choice = [&](int id, const std::string& name, Color tint, float x) {
            // At x of -215 and 215 the 400-wide cards span -415 to -15 and 15 to 415, a gap of 30.
            GameObject* btn = MakeRect(name, card, kTop, {400, 520}, {x, -120});
            AddImage(btn, tint, "roundrect", 44);
            // The pointer and id are captured by value because the tap comes long after this
            // function has returned.
            Press(btn, [dialog, id] { dialog->btnChooseCharClick(id); });
            AddClientPortrait(b, MakeRect("Portrait", btn, kTop, {300, 300}, {0, -30}), id);
            GameObject* plate = MakeRect("NamePlate", btn, kBottom, {340, 90}, {0, 60});
            AddImage(plate, Hex(0x000000, 0.35f), "pill")->raycastTarget = false;
            Text* label = Label(plate, "txtName", "", 44, kCenter, {320, 80}, {0, 0});
            label->gameObject()->AddComponent<FitWidth>()->maxFont = 44;
            Label(btn, "Kind", id == 0 ? "BOY" : "GIRL", 34, kBottom, {340, 50}, {0, 10});
            // Added last so it lies over the portrait and name. It ignores raycasts, so a dimmed
            // card can still be tapped and chosen.
            GameObject* dim = Stretch("bgNoSelect", btn);
            AddImage(dim, Hex(0xFFFFFF, 0.62f), "", 44)->raycastTarget = false;
            dim->SetActive(false);
            return std::pair{label, dim};
        };
        // Id 0 is the boy and 1 the girl; the same number selects the portrait, the caption and
        // the choice passed to the dialog.
        auto [boyName, boyDim] = choice(0, "btnBoy", Hex(0x3B7DDD), -215);
        auto [girlName, girlDim] = choice(1, "btnGirl", Hex(0xFF5FA2), 215);
        dialog->textDisplayMale = boyName;
        dialog->textDisplayFemale = girlName;
        dialog->bgNoSelectBoy = boyDim;
        dialog->bgNoSelectGirl = girlDim;

        // Measured down from the card's top: the client cards end at 640, this caption runs 652 to
        // 696, the field 698 to 808, and the confirm button starts at 840.
        Label(card, "NameCaption", "NAME", 32, kTop, {400, 44}, {0, -652}, Hex(0x6F7893), true, TextAnchor::MiddleCenter, false);
        GameObject* field = MakeRect("inputField", card, kTop, {700, 110}, {0, -698});
        AddImage(field, Hex(0xEEF1F8), "roundrect", 30);
        auto* input = field->AddComponent<InputField>();
        // The counter's starting text "0/12" below repeats this limit, so change both together.
        input->characterLimit = 12;
        Text* fieldText = Label(field, "Text", "", 48, kCenter, {660, 100}, {0, 0}, kInk, true, TextAnchor::MiddleCenter, false);
        input->textComponent = fieldText;
        Text* placeholder = Label(field, "Placeholder", "Type a name", 44, kCenter, {660, 100}, {0, 0},
                                  Hex(0xA0A7BD), false, TextAnchor::MiddleCenter, false);
        // The placeholder is handed over as an object, unlike the typed text, which is given as a
        // Text component.
        input->placeholder = placeholder->gameObject();
        dialog->inputField = input;
        // How much of the limit is used: a long name is never cut without the player seeing why.
        dialog->txtNameLimit = Label(card, "txtNameLimit", "0/12", 30, kTop, {160, 44}, {270, -652}, Hex(0x6F7893), true,
                                     TextAnchor::MiddleRight, false);

        GameObject* ok = MakeRect("btnConfirm", card, kBottom, {460, 130}, {0, 30});
        Skinned(ok, look::kBtnUpgrade);
        Press(ok, [dialog] { dialog->btnOkChooseCharClick(); });
        Label(ok, "Text", "CONFIRM", 52, kCenter, {440, 110}, {0, 0});

        // The offset pushes the button 24 past the card's right edge and 70 above its top.
        GameObject* close = MakeRect("btnClose", card, kTopRight, {96, 96}, {24, 70});
        AddImage(close, Hex(0xE8344E), "circle");
        Press(close, [dialog] { dialog->OnClickClose(); });
        Picture(close, "X", "icon_close", kCenter, {54, 54}, {0, 0});
        dialog->btnClose = close;
    }
    // Hidden once fully wired, so the choice stays off screen until something activates it.
    select->SetActive(false);
    tut->goTutSelectGender = select;
}

}  // namespace ironpulse::hud
