/*
 * Creates the service objects that scenes share or attach: attribution and toasts once per run, a
 * device check per light, and an optional country lookup line. Components that act on waking are
 * added to an inactive object, given their values and only then switched on; keep that order when
 * adding fields.
 */
#include "scenes/ServiceObjects.h"

#include "scenes/UiBuilder.h"
#include "services/CheckDevice.h"
#include "services/Locating.h"
#include "services/TenjinManager.h"
#include "services/ToastFactoryAndroid.h"

namespace ironpulse {

using namespace eng;
using namespace ui;

namespace {
// Over the scenes' canvases, under a playing video.
constexpr int kToastCanvasOrder = 900;

// The plate is what appears and disappears, while the canvas that carries the components stays
// active. The factory is added last, when the view already has its plate, label and group.
void BuildToastLayer() {
    GameObject* canvas = MakeCanvas("Toasts", kToastCanvasOrder);
    DontDestroyOnLoad(canvas);
    auto* view = canvas->AddComponent<ToastView>();
    GameObject* plate = MakeRect("Plate", canvas, kBottom, {860, 130}, {0, 300});
    Image* back = AddImage(plate, Color::Hex(0x1B1F3B, 0.88f), "pill");
    back->raycastTarget = false;  // a toast never catches a tap
    view->group = plate->AddComponent<CanvasGroup>();
    view->group->blocksRaycasts = false;
    Text* label = AddText(MakeStretched("Text", plate, 24), "", 40, Color::white());
    label->wrap = true;
    view->plate = plate;
    view->label = label;
    plate->SetActive(false);
    canvas->AddComponent<ToastFactoryAndroid>();
}
}  // namespace

// The two services are checked separately, so one that already exists does not stop the other from
// being made.
void EnsureRunServices(const GameContext& context) {
    if (!TenjinManager::_instance) {
        // It connects as it wakes: its key goes in first.
        GameObject* holder = GameObject::Create("TenjinManager");
        holder->SetActive(false);
        auto* tenjin = holder->AddComponent<TenjinManager>();
        tenjin->API_KEY = context.attributionKey;
        tenjin->provider = context.attribution;
        holder->SetActive(true);
    }
    if (!ToastFactoryAndroid::Instance) BuildToastLayer();
}

void AddCheckDevice(GameObject* holder, Light* light) {
    // It measures as it wakes: the light goes in first.
    GameObject* check = GameObject::Create("CheckDevice", holder);
    check->SetActive(false);
    check->AddComponent<CheckDevice>()->light = light;
    check->SetActive(true);
}

// Needs both an address and an HTTP client; with either absent no object is created at all.
void BuildLocatingPanel(GameObject* parent, const GameContext& context) {
    if (context.countryLookupUrl.empty() || !context.http) return;
    GameObject* panel = MakeRect("Locating", parent, kBottom, {1000, 50}, {0, 120});
    auto* locating = panel->AddComponent<Locating>();
    locating->http = context.http;
    locating->serviceUrl = context.countryLookupUrl;
    // Builds one empty text, centred on the panel at offset x.
    auto line = [panel](const char* name, float x, float width) {
        Text* t = AddText(MakeRect(name, panel, {0.5f, 0.5f}, {width, 50}, {x, 0}), "", 30, Color::Hex(0x8A90B8));
        return t;
    };
    // The status text spans the full 1000 and shares its space with the three columns below. Those
    // are 320 wide and 330 apart, so the country covers -160 to 160 and the continent ends at
    // -170, leaving gaps of 10.
    locating->textState = line("textState", 0, 1000);
    locating->textContinent = line("textContinent", -330, 320);
    locating->textCountry = line("textCountry", 0, 320);
    locating->textCity = line("textCity", 330, 320);
}

}  // namespace ironpulse
