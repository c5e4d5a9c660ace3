/*
 * Builds the dialog that pays out earnings from time away and hands its changing parts to a
 * PopupOfflineEarning component on the dialog's root. The layout comes first and the component
 * last, because its fields point at objects made along the way. Both buttons reach that component
 * through its static Instance, while the UI controller gets a direct reference to it.
 */
#include "scenes/hud/HudBuild.h"

#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudKit.h"
#include "scenes/hud/OfferKit.h"
#include "ui/PopupOfflineEarning.h"
#include "ui/PopupShowAnim.h"
#include "ui/UIController.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {
// A wide button with a caption, on one of the HUD's button looks.
GameObject* WideButton(GameObject* parent, const std::string& name, Vector2 pos, const std::string& caption,
                       std::function<void()> onClick) {
    GameObject* g = MakeRect(name, parent, kBottom, {340, 120}, pos);
    Skinned(g, look::kBtnUpgrade);
    Press(g, std::move(onClick));
    Label(g, "Text", caption, 44, kCenter, {320, 100}, {0, 0});
    return g;
}
}  // namespace

// Coins for the time away, collected as they are or doubled by a video.
void BuildOfflineEarning(HudBuild& b) {
    GameObject* window = DialogWindow(b.popups, "PopupOfflineEarning", {860, 940});
    GameObject* root = window->parent();
    Label(window, "Title", "WELCOME BACK!", 56, kTop, {800, 90}, {0, 40});
    Label(window, "txtAway", "You were away for", 38, kTop, {760, 60}, {0, -150}, kInk, true, TextAnchor::MiddleCenter,
          false);
    Text* time = Label(window, "textOfflineTime", "", 64, kTop, {760, 90}, {0, -225}, kOrange);

    GameObject* plate = MakeRect("Earning", window, kCenter, {600, 150}, {0, 10});
    AddImage(plate, kNavy, "pill")->raycastTarget = false;
    Picture(plate, "IconMoney", "icon_coin", {0, 0.5f}, {130, 130}, {80, 0});
    Text* earning = Label(plate, "textOfflineEarning", "0", 72, kCenter, {400, 120}, {50, 0}, kGold);
    Label(window, "txtInfo", "Your client kept training while you were gone.", 32, kCenter, {780, 60}, {0, -120}, kInk,
          false, TextAnchor::MiddleCenter, false);

    // The component is only added further down, so the press looks it up through Instance when it
    // happens; with no instance the press does nothing. The caption is empty because the icon and
    // "x2" fill the face.
    GameObject* video = WideButton(window, "btnWatchAds", {-185, 50}, "", [] {
        if (PopupOfflineEarning* p = PopupOfflineEarning::Instance.get()) p->OnWatchAds();
    });
    VideoIcon(video);
    // Shifted right to clear the video icon: on the 340 wide button the icon spans 22 to 118 and
    // this label 120 to 300.
    Label(video, "x2", "x2", 54, kCenter, {180, 100}, {40, 0});
    // In place of the video button's face while no video is ready.
    GameObject* noVideo = Stretch("imageAdNotAvailable", video);
    AddImage(noVideo, kNoVideo, "roundrect", 28)->raycastTarget = false;
    Label(noVideo, "Text", "NO VIDEO", 34, kCenter, {320, 100}, {0, 0}, Color::white());
    noVideo->SetActive(false);
    // Collecting and closing are one path: the button calls OnClose.
    GameObject* collect = WideButton(window, "btnCollect", {185, 50}, "COLLECT", [] {
        if (PopupOfflineEarning* p = PopupOfflineEarning::Instance.get()) p->OnClose();
    });

    auto* popup = root->AddComponent<PopupOfflineEarning>();
    popup->textOfflineTime = time;
    popup->textOfflineEarning = earning;
    popup->imageAdNotAvailable = noVideo;
    auto* anim = root->AddComponent<PopupShowAnim>();
    // The plate brings its coin and amount along as children, so they are not listed separately.
    anim->listObject = {time->gameObject(), plate, video, collect};
    b.ui->popupOfflineEarning = popup;
}

}  // namespace ironpulse::hud
