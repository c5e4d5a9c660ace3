// The client choice: default names, renaming, switching between the boy and the girl,
// and when confirming reloads the gym.
#include "manage/CustomerDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "data/PlayerPrefsSave.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace ironpulse {
namespace {

using eng::GameObject;
using Prefs = PlayerPrefsSave;
using G = EnumGame::Gender;

constexpr float kFrame = 1.f / 60.f;

class CustomerDialogTest : public ::testing::Test {
protected:
    eng::World w;
    int gymLoads = 0;
    GameObject* panel = nullptr;  // the backdrop the dialog sits on
    CustomerDialog* dialog = nullptr;
    eng::InputField* field = nullptr;

    CustomerDialogTest() {
        w.log.SetEcho(false);
        w.scenes.Register(1, "Gym", [this](eng::Scene&) { ++gymLoads; });
    }

    // Builds the dialog hidden; Open shows it as the tutorial or the client button does.
    void Build() {
        panel = GameObject::Create("TutWelcome");
        GameObject* g = GameObject::Create("goTutSelectGender", panel);
        // Switched off before the component is added, since the references it works with are only
        // filled in below. Open turns it on once they are set.
        g->SetActive(false);
        dialog = g->AddComponent<CustomerDialog>();
        field = GameObject::Create("inputField", g)->AddComponent<eng::InputField>();
        field->textComponent = GameObject::Create("Text", field->gameObject())->AddComponent<eng::Text>();
        dialog->inputField = field;
        dialog->textDisplayMale = GameObject::Create("NameBoy", g)->AddComponent<eng::Text>();
        dialog->textDisplayFemale = GameObject::Create("NameGirl", g)->AddComponent<eng::Text>();
        dialog->bgNoSelectBoy = GameObject::Create("bgNoSelectBoy", g);
        dialog->bgNoSelectGirl = GameObject::Create("bgNoSelectGirl", g);
        dialog->btnClose = GameObject::Create("btnClose", g);
        dialog->txtNameLimit = GameObject::Create("txtNameLimit", g)->AddComponent<eng::Text>();
    }
    void Open() {
        dialog->gameObject()->SetActive(true);
        // Runs one frame, so that what the dialog does on its first update is done before a test
        // looks at it.
        w.Step(kFrame);
    }
    // Replaces the whole text of the field instead of appending to it, and the field's
    // characterLimit still cuts what is too long.
    void Type(const std::string& name) { field->SetText(name); }
};

TEST_F(CustomerDialogTest, FirstShowNamesHarryAndLunaAndTheFieldShowsTheCurrentClient) {
    // With an argument this writes the saved choice, without one it reads it; 0 is the boy and 1
    // the girl. FirtOpen works the same way.
    Prefs::CharCurent(1);
    Build();
    Open();
    EXPECT_EQ(dialog->textDisplayMale->text, "Harry");
    EXPECT_EQ(dialog->textDisplayFemale->text, "Luna");
    // The default names are saved as soon as the dialog is shown, without waiting for a confirm.
    EXPECT_EQ(Prefs::GetCurrentPlayerName(G::MaleScrawny), "Harry");
    EXPECT_EQ(Prefs::GetCurrentPlayerName(G::Female), "Luna");
    EXPECT_EQ(field->text, "Luna");
    EXPECT_EQ(dialog->tempId, 1);
    // The bgNoSelect object is on for the client that is not selected, so with the girl chosen the
    // boy's is the active one.
    EXPECT_TRUE(dialog->bgNoSelectBoy->activeSelf());
    EXPECT_FALSE(dialog->bgNoSelectGirl->activeSelf());
    EXPECT_FALSE(dialog->btnClose->activeSelf()) << "the first choice cannot be skipped";
}

TEST_F(CustomerDialogTest, LaterShowsKeepTheSavedNames) {
    // A value of 2 makes this a later show: the saved names are kept and the close button appears.
    // CharCurent is left unset, which selects the boy.
    Prefs::FirtOpen(2);
    Prefs::SetCurrentPlayerName(G::MaleScrawny, "Bob");
    Prefs::SetCurrentPlayerName(G::Female, "Mia");
    Build();
    Open();
    EXPECT_EQ(dialog->textDisplayMale->text, "Bob");
    EXPECT_EQ(dialog->textDisplayFemale->text, "Mia");
    EXPECT_EQ(field->text, "Bob");
    EXPECT_FALSE(dialog->bgNoSelectBoy->activeSelf());
    EXPECT_TRUE(dialog->bgNoSelectGirl->activeSelf());
    EXPECT_TRUE(dialog->btnClose->activeSelf());
}

TEST_F(CustomerDialogTest, TypedNameStaysWithItsClientWhileSwitching) {
    Build();
    Open();
    Type("Bob");
    // Switching must store the typed text under the old client before the field is filled with the
    // new client's name, or "Bob" would be lost.
    dialog->btnChooseCharClick(1);
    EXPECT_EQ(field->text, "Luna");
    EXPECT_EQ(dialog->currentNameMale, "Bob");
    Type("Mia");
    dialog->btnChooseCharClick(1);  // the selected client again: the typed name stays
    EXPECT_EQ(field->text, "Mia");
    EXPECT_EQ(dialog->currentNameMale, "Bob");
    dialog->btnChooseCharClick(0);
    EXPECT_EQ(field->text, "Bob");
    EXPECT_EQ(dialog->currentNameFemale, "Mia");
    dialog->btnChooseCharClick(7);  // no such client
    EXPECT_EQ(dialog->tempId, 0);
    // Nothing is saved before confirming.
    EXPECT_EQ(Prefs::GetCurrentPlayerName(G::MaleScrawny), "Harry");
}

TEST_F(CustomerDialogTest, ConfirmingReloadsTheGymUnlessTheClientStaysTheSame) {
    // A reload needs either a first choice (firtOpen 0) or a changed client. The first row
    // therefore reloads although 0 stays 0, while 1 to 1 with firtOpen 2 does not. Only a first
    // choice moves firtOpen to 1 and turns the tutorial on.
    struct Row { int firtOpen, current, chosen; bool reloads; int firtOpenAfter, tutorialAfter; };
    const Row rows[] = {
        {0, 0, 0, true, 1, 1},   // first choice, even of the boy
        {0, 0, 1, true, 1, 1},
        {2, 0, 1, true, 2, 0},   // the other client later
        {2, 1, 1, false, 2, 0},  // the same client again: just closes
    };
    for (const Row& r : rows) {
        // Without this the tutorial flag set by the first two rows would still be 1 in the later
        // rows, which expect 0.
        w.prefs().DeleteAll();
        gymLoads = 0;
        Prefs::FirtOpen(r.firtOpen);
        Prefs::CharCurent(r.current);
        Build();
        Open();
        dialog->btnChooseCharClick(r.chosen);
        Type(r.chosen == 1 ? "Zoe" : "Max");
        dialog->btnOkChooseCharClick();
        EXPECT_EQ(Prefs::GetCurrentPlayerName(r.chosen == 1 ? G::Female : G::MaleScrawny), r.chosen == 1 ? "Zoe" : "Max");
        EXPECT_EQ(Prefs::CharCurent(), r.chosen);
        EXPECT_EQ(Prefs::FirtOpen(), r.firtOpenAfter);
        EXPECT_EQ(Prefs::isShowTutorial(), r.tutorialAfter);
        EXPECT_EQ(panel->activeSelf(), r.reloads) << "the backdrop closes only when the gym stays";
        // The two steps pin the reload between 0.9 and 1.1 seconds after the confirm.
        w.Advance(0.9f);
        EXPECT_EQ(gymLoads, 0) << "the gym reloads after the fade";
        w.Advance(0.2f);
        EXPECT_EQ(gymLoads, r.reloads ? 1 : 0) << r.firtOpen << " " << r.current << "->" << r.chosen;
        // Where the gym stays, no scene load clears the old dialog away, so the test removes it by
        // its parent. After a reload the panel pointer is not used again.
        if (!r.reloads) eng::Destroy(panel);
        w.Step(kFrame);
    }
}

TEST_F(CustomerDialogTest, BlankNameKeepsThePreviousOneAndNamesAreTrimmed) {
    Build();
    Open();
    Type("   ");
    // The blank text is dropped at the switch, so the boy keeps "Harry". The girl's name loses its
    // outer spaces when it is confirmed; one confirm saves both names.
    dialog->btnChooseCharClick(1);
    Type("  Mia ");
    dialog->btnOkChooseCharClick();
    EXPECT_EQ(Prefs::GetCurrentPlayerName(G::MaleScrawny), "Harry");
    EXPECT_EQ(Prefs::GetCurrentPlayerName(G::Female), "Mia");
}

TEST_F(CustomerDialogTest, ASecondConfirmDuringTheFadeDoesNotLoadTwice) {
    Build();
    Open();
    dialog->btnOkChooseCharClick();
    // Halfway through the fade. If the second confirm began a fade of its own, that load would
    // come at about 1.5 seconds, well inside the 2 seconds waited in total.
    w.Advance(0.5f);
    dialog->btnOkChooseCharClick();
    w.Advance(1.5f);
    EXPECT_EQ(gymLoads, 1);
}

TEST_F(CustomerDialogTest, ClosingHidesTheDialogAndItsBackdrop) {
    Prefs::FirtOpen(2);
    Build();
    Open();
    dialog->OnClickClose();
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    // Longer than the fade, so a reload wrongly started by closing would have shown up by now.
    w.Advance(1.5f);
    EXPECT_EQ(gymLoads, 0);
}

// While a name is typed, the selected client's plate shows it, and the field says how much
// of its limit is used: a name cut at the limit shows the limit in red.
TEST_F(CustomerDialogTest, ThePlateFollowsTheTypingAndTheLimitIsShown) {
    Prefs::FirtOpen(2);
    Prefs::SetCurrentPlayerName(G::MaleScrawny, "Harry");
    Prefs::SetCurrentPlayerName(G::Female, "Luna");
    Build();
    // The limit has to be in place before Open and the typing, as both the cut and the "2/12" text
    // depend on it.
    field->characterLimit = 12;
    Open();
    Type("Ma");
    EXPECT_EQ(dialog->textDisplayMale->text, "Ma");
    EXPECT_EQ(dialog->textDisplayFemale->text, "Luna");
    EXPECT_EQ(dialog->txtNameLimit->text, "2/12");
    const eng::Color normal = dialog->txtNameLimit->color;

    // 21 characters, cut to the first 12. The plate and the counter show the cut text, not what
    // was typed.
    Type("Maximilianus Longname");
    EXPECT_EQ(field->text, "Maximilianus");
    EXPECT_EQ(dialog->textDisplayMale->text, "Maximilianus");
    EXPECT_EQ(dialog->txtNameLimit->text, "12/12");
    EXPECT_NE(dialog->txtNameLimit->color, normal) << "a full field looks like an ordinary one";

    // The plate goes back to "Harry", the name from before the typing, and not to the
    // "Maximilianus" it showed last.
    Type("  ");  // nothing typed yet: the plate keeps the client's name
    EXPECT_EQ(dialog->textDisplayMale->text, "Harry");
}

}  // namespace
}  // namespace ironpulse
