/*
 * Builds, in code, the persistent full-screen overlay on which simulated video ads play, and
 * creates the two ad managers when they are missing. The overlay builder lays out the widgets,
 * hides them and hands them to a player component, which it returns to the caller. The manager
 * setup is separate: it passes the ad service and the per-platform unit ids from the game context
 * to each manager it creates. Both root objects are kept across scene changes.
 */
#include "scenes/AdScene.h"

#include "engine/GameObject.h"
#include "scenes/UiBuilder.h"
#include "services/MobileFullVideo.h"
#include "services/MobileRewardVideoAd.h"
#include "services/SimulatedAdPlayer.h"

namespace ironpulse {

using namespace eng;
using namespace ui;

// Above every canvas of every scene: nothing of the game shows through or takes a tap
// while a video plays.
constexpr int kAdCanvasOrder = 1000;

// Has no check for an earlier overlay, so each call builds another one that stays alive.
SimulatedAdPlayer* BuildAdOverlay() {
    GameObject* canvas = MakeCanvas("AdsOverlay", kAdCanvasOrder);
    DontDestroyOnLoad(canvas);

    GameObject* video = MakeStretched("Video", canvas);
    AddImage(video, Color::Hex(0x07080F));  // catches every tap under the video

    GameObject* screen = MakeRect("Screen", video, kCenter, {960, 1240}, {0, 60});
    AddImage(screen, Color::Hex(0x1E2A5A), "gradient", 36);
    GameObject* badge = MakeRect("Badge", screen, kTopLeft, {300, 64}, {36, -36});
    AddImage(badge, Color::Hex(0xFFC83D), "pill");
    AddText(MakeStretched("Text", badge), "SIMULATED AD", 32, Color::Hex(0x1B1F3B), true);
    GameObject* play = MakeRect("Play", screen, kCenter, {260, 260}, {0, 160});
    AddImage(play, Color::Hex(0xFFFFFF, 0.9f), "icon_play");
    Text* title = AddText(MakeRect("txtTitle", screen, kCenter, {900, 110}, {0, -70}), "", 72, Color::white(), true);
    title->outline = true;
    Text* countdown =
        AddText(MakeRect("txtCountdown", screen, kCenter, {400, 200}, {0, -230}), "", 150, Color::Hex(0xFFC83D), true);
    countdown->outline = true;

    GameObject* track = MakeRect("Progress", video, kBottom, {900, 40}, {0, 240});
    AddImage(track, Color::Hex(0x2A2F4F), "pill");
    GameObject* fillObject = MakeStretched("Fill", track, 6);
    Image* fill = AddImage(fillObject, Color::Hex(0xFF8A2B), "bar");
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    // The bar starts empty; the player reaches it through imgProgress.
    fill->fillAmount = 0;
    Text* status = AddText(MakeRect("txtStatus", video, kBottom, {1000, 120}, {0, 310}), "", 40, Color::Hex(0xD8DCF5));

    Button* close = MakeButton("btnClose", video, kTopRight, {120, 120}, {-40, -60}, "", Color::Hex(0x3A3F5F), "circle");
    GameObject* cross = MakeStretched("Icon", close->gameObject(), 30);
    // The cross lies over the button, so it must not take the tap meant for the button below it.
    AddImage(cross, Color::white(), "icon_close")->raycastTarget = false;

    // Only the video subtree is hidden. The player goes on the canvas, which stays active, so
    // hiding the video does not deactivate the player too.
    video->SetActive(false);
    auto* player = canvas->AddComponent<SimulatedAdPlayer>();
    player->video = video;
    player->txtTitle = title;
    player->txtCountdown = countdown;
    player->txtStatus = status;
    player->imgProgress = fill;
    player->btnClose = close->gameObject();
    return player;
}

void EnsureAdManagers(const GameContext& context) {
    // Leaves before the holder is made, so repeated calls add no empty persistent objects. If just
    // one manager exists, the new holder receives only the other.
    if (MobileFullVideo::instance && MobileRewardVideoAd::instance) return;
    GameObject* holder = GameObject::Create("Ads");
    DontDestroyOnLoad(holder);
    if (!MobileFullVideo::instance)
        MobileFullVideo::Create(holder, context.ads, context.adUnits.interstitialAndroid,
                                context.adUnits.interstitialIos);
    if (!MobileRewardVideoAd::instance)
        MobileRewardVideoAd::Create(holder, context.ads, context.adUnits.rewardedAndroid, context.adUnits.rewardedIos);
}

}  // namespace ironpulse
