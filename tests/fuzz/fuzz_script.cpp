// libFuzzer target: any bytes as a driver script, run against a small scene. Long waits are
// left out (a wait of days is a valid step that only takes long), everything else runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "app/ScriptDriver.h"
#include "engine/UI.h"
#include "engine/World.h"

using namespace ironpulse;

namespace {
bool HasLongWait(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find("wait");
        if (at == std::string::npos) continue;
        const double seconds = std::strtod(line.c_str() + at + 4, nullptr);
        if (!(seconds <= 0.5)) return true;  // NaN included
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (HasLongWait(text)) return 0;
    eng::World world;
    world.log.SetEcho(false);
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->Stretch();
    eng::GameObject* label = eng::GameObject::Create("Label", canvas);
    label->AddComponent<eng::RectTransform>();
    label->AddComponent<eng::Text>()->text = "hello";
    eng::GameObject* button = eng::GameObject::Create("Play", canvas);
    button->AddComponent<eng::RectTransform>();
    button->AddComponent<eng::Image>();
    button->AddComponent<eng::Button>();
    world.Step(1.f / 60);
    std::ostringstream out;
    ScriptDriver driver(world, nullptr, out);
    std::ostringstream err;
    std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
    driver.RunText(text, "fuzz.ips");
    std::cerr.rdbuf(saved);
    return 0;
}
