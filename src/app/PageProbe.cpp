// What the page's own tests read from a game running in a window of the page: where an object
// shows on the page (to touch it as a player would), a label's text, a saved value, the view's
// camera. Queries, one a call, answered as text:
//   point PATH | point-world PATH   "x y" in page pixels from the top-left corner
//   text PATH | active PATH | pref KEY | yaw PATH (degrees about the vertical, in its parent)
//   time-frames N                   runs N frames back to back: milliseconds a frame
// An answer starting with "error:" says why there is none.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/FrameLoop.h"
#include "app/PageProbe.h"
#include "engine/Camera.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/gl/FrameData.h"
#include "platform/sdl/FrontEnd.h"

namespace ironpulse {

namespace {
FrameLoop* probed = nullptr;

std::string Numbers(std::initializer_list<float> values) {
    std::string out;
    char buf[32];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, "%s%.3f", out.empty() ? "" : " ", static_cast<double>(v));
        out += buf;
    }
    return out;
}

std::string Answer(const std::string& query) {
    if (!probed) return "error: no game runs in the page";
    eng::World& w = probed->world();
    const auto sp = query.find(' ');
    const std::string verb = query.substr(0, sp), arg = sp == std::string::npos ? "" : query.substr(sp + 1);
    if (verb == "time-frames") {
        // Frames one after another with no wait between them, each finished by the GPU: the
        // average cost of a frame, in milliseconds.
        const int n = std::max(1, std::atoi(arg.c_str()));
        probed->RunFrame();
        probed->frontEnd().Finish();
        const double start = emscripten_get_now();
        for (int i = 0; i < n; ++i) {
            probed->RunFrame();
            probed->frontEnd().Finish();
        }
        return Numbers({static_cast<float>((emscripten_get_now() - start) / n)});
    }
    if (verb == "pref") {
        eng::IPreferenceStore& p = w.prefs();
        if (!p.HasKey(arg)) return "error: '" + arg + "' is not saved";
        const std::string none = "\x01none";
        if (std::string s = p.GetString(arg, none); s != none) return s;
        const int a = p.GetInt(arg, std::numeric_limits<int>::min()), b = p.GetInt(arg, std::numeric_limits<int>::max());
        return a == b ? std::to_string(a) : Numbers({p.GetFloat(arg, 0.f)});
    }
    eng::GameObject* g = w.FindByPath(arg);
    if (!g) return "error: no object at '" + arg + "'";
    if (verb == "active") return g->activeInHierarchy() ? "true" : "false";
    if (verb == "yaw") return Numbers({g->transform.localEulerAngles.y});
    if (verb == "text") {
        if (auto* t = g->GetComponent<eng::Text>()) return t->text;
        if (auto* f = g->GetComponent<eng::InputField>()) return f->text;
        return "error: '" + arg + "' has no text";
    }
    if (verb == "point" || verb == "point-world") {
        eng::Vector2 c;
        if (verb == "point") {
            if (!eng::EventSystem::ScreenCenter(g, c)) return "error: '" + arg + "' is not a UI object";
        } else {
            eng::Camera* cam = eng::Camera::main();
            if (!cam) return "error: no main camera";
            const eng::Vector3 s = cam->WorldToScreenPoint(g->transform.position());
            if (s.z <= 0) return "error: '" + arg + "' is behind the camera";
            c = {s.x, s.y};
        }
        // Canvas units from the bottom-left corner to page pixels from the top-left one, through
        // the same fit the drawing uses.
        int dw = 1, dh = 1;
        probed->frontEnd().OutputSize(&dw, &dh);
        const eng::gl::CanvasFit fit = eng::gl::FitCanvas(w.screenWidth, w.screenHeight, dw, dh);
        const float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
        const float x = (static_cast<float>(fit.x) + c.x * fit.scale) / ratio;
        const float yUp = static_cast<float>(fit.y) + c.y * fit.scale;
        return Numbers({x, (static_cast<float>(dh) - yUp) / ratio});
    }
    return "error: unknown query '" + verb + "'";
}
}  // namespace

void SetProbedLoop(FrameLoop* loop) { probed = loop; }

}  // namespace ironpulse

extern "C" EMSCRIPTEN_KEEPALIVE const char* ironpulse_probe(const char* query) {
    static std::string answer;
    answer = ironpulse::Answer(query ? query : "");
    return answer.c_str();
}
#endif
