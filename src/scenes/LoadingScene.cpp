/*
 * Sets up the objects that outlast the loading screen, then draws the screen and hands its bar and
 * label to a Loading component. Configuration, sound, ads and run services come before the
 * visuals, so they exist by the time Loading is created. The widgets are laid out from the centre
 * or the bottom edge, and the Loading component comes last because it needs the finished fill
 * image and text.
 */
#include "data/Loading.h"
#include "data/RemoteFirebase.h"
#include "scenes/AdScene.h"
#include "scenes/Scenes.h"
#include "scenes/ServiceObjects.h"
#include "services/SoundController.h"
#include "scenes/UiBuilder.h"
#include "widgets/AutoRound.h"
#include "widgets/TextAppear.h"

namespace ironpulse {

using namespace eng;
using namespace ui;

void BuildLoadingScene(Scene&, const GameContext& context) {
    // The data holder lives here and survives every later scene.
    GameObject* data = GameObject::Create("RemoteFirebase");
    auto* remote = data->AddComponent<RemoteFirebase>();
    // The built-in texts go in before the remote service is attached, so the holder has content of
    // its own first.
    remote->SetBuiltinTextsFromAssets();
    remote->service = context.remoteConfig;
    remote->_isTestConfig = context.testConfig;

    // Sound lives for the whole run too; it must be there for the gym's first music cue.
    SoundController::Create();
    // The gym builder makes these same two calls; for the run services, whichever scene comes
    // first creates them and later calls find them present.
    EnsureAdManagers(context);
    EnsureRunServices(context);

    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* bg = MakeStretched("Background", canvas);
    AddImage(bg, Color::Hex(0x1B1F3B), "gradient");

    GameObject* glow = MakeRect("Glow", canvas, kCenter, {900, 900}, {0, 330});
    AddImage(glow, Color::Hex(0xFF7A2F, 0.35f), "glow");
    // Centred at the same height as the logo, 380 above the middle, so the turning rays stay
    // centred behind it.
    GameObject* rays = MakeRect("Rays", canvas, kCenter, {1000, 1000}, {0, 380});
    AddImage(rays, Color::Hex(0xFFB36B, 0.28f), "rays")->raycastTarget = false;
    auto* turn = rays->AddComponent<AutoRound>();
    turn->velocity = {0, 0, -1};
    turn->speed = 12;
    GameObject* logo = MakeRect("Logo", canvas, kCenter, {420, 420}, {0, 380});
    AddImage(logo, Color::white(), "logo");

    GameObject* title = MakeRect("Title", canvas, kCenter, {1000, 170}, {0, 60});
    AddText(title, "IRONPULSE", 140, Color::white(), true)->outline = true;
    GameObject* tagline = MakeRect("Tagline", canvas, kCenter, {1000, 70}, {0, -50});
    AddText(tagline, "Train hard. Fight harder.", 46, Color::Hex(0xFFC36B));
    tagline->AddComponent<TextAppear>();

    GameObject* frame = MakeRect("LoadingBar", canvas, kBottom, {820, 64}, {0, 360});
    AddImage(frame, Color::Hex(0x0E1126), "pill");
    // The margin of 8 on each side leaves 804 by 48 inside the 820 by 64 frame.
    GameObject* fillObj = MakeStretched("Fill", frame, 8);
    Image* fill = AddImage(fillObj, Color::Hex(0xFF8A2B), "bar");
    // Progress is shown by fillAmount, which reveals part of the sprite without resizing the
    // rectangle; 0 starts the bar empty.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;

    // The bottom anchor is also the pivot, so this label covers heights 260 to 340 and ends 20
    // below the bar, which starts at 360.
    GameObject* label = MakeRect("txtLoading", canvas, kBottom, {600, 80}, {0, 260});
    Text* txt = AddText(label, "LOADING", 52, Color::white(), true);

    GameObject* version = MakeRect("Version", canvas, kBottom, {600, 50}, {0, 60});
    AddText(version, "v0.1", 30, Color::Hex(0x8A90B8));
    // Adds nothing without a lookup address and an HTTP client; otherwise its line sits at 120 to
    // 170, just above the version text.
    BuildLocatingPanel(canvas, context);

    GameObject* loadingObj = GameObject::Create("Loading");
    auto* loading = loadingObj->AddComponent<Loading>();
    loading->imageLoading = fill;
    loading->txtLoading = txt;
}

}  // namespace ironpulse
