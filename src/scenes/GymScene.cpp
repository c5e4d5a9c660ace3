#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"

namespace ironpulse {

using namespace eng;
using namespace ui;

// The gym is filled by the gym, HUD and management components; until then it shows
// its room backdrop and the title bar so a player sees where they are.
void BuildGymScene(Scene&, const GameContext&) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* bg = MakeStretched("Background", canvas);
    AddImage(bg, Color::Hex(0x2B3A67), "gradient");
    GameObject* floor = MakeRect("Floor", canvas, kBottom, {1080, 760}, {0, 0});
    AddImage(floor, Color::Hex(0x8C5A3C), "gradient");
    GameObject* title = MakeRect("Title", canvas, kTop, {1000, 120}, {0, -160});
    AddText(title, "GYM", 96, Color::white(), true)->outline = true;
    GameObject* note = MakeRect("Note", canvas, kCenter, {900, 80}, {0, 0});
    AddText(note, "Your client is warming up...", 48, Color::Hex(0xFFE2B0));
}

void BuildFightScene(Scene&, const GameContext&) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* bg = MakeStretched("Background", canvas);
    AddImage(bg, Color::Hex(0x3A1020), "gradient");
    GameObject* title = MakeRect("Title", canvas, kTop, {1000, 120}, {0, -160});
    AddText(title, "FIGHT", 96, Color::white(), true)->outline = true;
}

}  // namespace ironpulse
