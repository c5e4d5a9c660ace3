#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"

namespace ironpulse {

using namespace eng;
using namespace ui;

// The fight arrives with its own issue; until then the scene says where the player is.
void BuildFightScene(Scene&, const GameContext&) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* bg = MakeStretched("Background", canvas);
    AddImage(bg, Color::Hex(0x3A1020), "gradient");
    GameObject* title = MakeRect("Title", canvas, kTop, {1000, 120}, {0, -160});
    AddText(title, "FIGHT", 96, Color::white(), true)->outline = true;
}

}  // namespace ironpulse
