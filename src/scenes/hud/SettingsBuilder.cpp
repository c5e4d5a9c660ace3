#include "scenes/hud/HudBuild.h"

#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudKit.h"
#include "ui/SettingsPopupController.h"
#include "ui/UIController.h"
#include "widgets/OnPointerClickCloseDialog.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {
// One row: an icon, its name and, on the right, the switch's own object.
GameObject* Row(GameObject* window, const std::string& name, const std::string& icon, const std::string& caption,
                float y) {
    GameObject* row = MakeRect(name, window, kTop, {700, 150}, {0, y});
    AddImage(row, Hex(0xEEF1F8), "roundrect", 30)->raycastTarget = false;
    Picture(row, "Icon", icon, {0, 0.5f}, {110, 110}, {80, 0});
    Label(row, "Text", caption, 42, {0, 0.5f}, {240, 90}, {210, 0}, kInk, true, TextAnchor::MiddleLeft, false);
    return row;
}

// The switch's rect at the right end of its row, centred on its own middle (the knob of
// the vibration switch slides by local x around it).
GameObject* SwitchRect(GameObject* row, const std::string& name) {
    GameObject* g = MakeRect(name, row, {1, 0.5f}, {200, 100});
    auto* rt = g->GetComponent<RectTransform>();
    rt->pivot = {0.5f, 0.5f};
    rt->SetAnchoredPosition({-140, 0});
    return g;
}

// A round button that shows ON, with an OFF plate over it while the setting is off.
Image* OnOffButton(GameObject* row, const std::string& name, std::function<void()> onClick) {
    GameObject* button = SwitchRect(row, name);
    Skinned(button, look::kSwitchOn);
    Press(button, std::move(onClick));
    Label(button, "Text", "ON", 44, kCenter, {180, 90}, {0, 0});
    GameObject* off = Stretch("Off", button);
    Image* offImage = Skinned(off, look::kSwitchOff);
    offImage->raycastTarget = false;
    Label(off, "Text", "OFF", 44, kCenter, {180, 90}, {0, 0});
    off->SetActive(false);
    return offImage;
}
}  // namespace

// Music, sound effects and vibration.
void BuildSettings(HudBuild& b) {
    GameObject* window = DialogWindow(b.popups, "PanelSetting", {820, 640});
    GameObject* root = window->parent();
    auto* settings = root->AddComponent<SettingsPopupController>();
    Ref<SettingsPopupController> s(settings);
    Label(window, "Title", "SETTINGS", 56, kTop, {760, 90}, {0, 40});

    settings->musicOff = OnOffButton(Row(window, "Music", "icon_music", "Music", -100), "btnMusic",
                                     [s] { if (s) s->btnMusicClick(); });
    settings->soundOff = OnOffButton(Row(window, "Sound", "icon_sound", "Sound", -270), "btnSound",
                                     [s] { if (s) s->btnSoundClick(); });

    // The vibration switch: a track and a knob that slides to the side it is set to.
    GameObject* vibrate = Row(window, "Vibration", "icon_vibrate", "Vibration", -440);
    GameObject* track = SwitchRect(vibrate, "btnVibrateSwitch");
    settings->shapeOn = look::kSwitchOn;
    settings->shapeOff = look::kSwitchOff;
    settings->shapeVibrate = Skinned(track, look::kSwitchOn);
    Press(track, [s] { if (s) s->btnVibrateClick(); });
    GameObject* knob = MakeRect("btnVibrate", track, kCenter, {84, 84});
    knob->transform.localPosition = {settings->posLeftRight.y, 0, 0};
    Image* knobImage = AddImage(knob, Color::white(), "circle");
    knobImage->raycastTarget = false;
    settings->btnVibrate = knobImage;

    CloseButton(window, [s] { if (s) s->Close(); });
    auto* backdrop = root->AddComponent<OnPointerClickCloseDialog>();
    backdrop->dialog = root;
    backdrop->animator = root->GetComponent<Animator>();
    b.ui->panelSetting = root;
}

}  // namespace ironpulse::hud
