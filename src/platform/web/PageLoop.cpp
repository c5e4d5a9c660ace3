/*
 * One stored function drives the run: the browser's main loop calls it until it returns false,
 * then the page hears of the exit.
 */
#include "platform/web/PageLoop.h"

#include <emscripten.h>

#include <memory>

namespace ironpulse::web {

namespace {
std::unique_ptr<std::function<bool()>> pageFrame;

void OnAnimationFrame() {
    if (pageFrame && (*pageFrame)()) return;
    emscripten_cancel_main_loop();
    // Goes before the report, so PageLoopRunning already answers false when the page's hook runs.
    pageFrame.reset();
    ReportExit(0);
}
}  // namespace

void RunInPage(std::function<bool()> frame) {
    pageFrame = std::make_unique<std::function<bool()>>(std::move(frame));
    // 0 fps: the browser's own frame rate; no simulated infinite loop, so main returns.
    emscripten_set_main_loop(OnAnimationFrame, 0, 0);
}

bool PageLoopRunning() { return pageFrame != nullptr; }

void PersistSaves() {
    // On a page that defines no such hook the request does nothing.
    EM_ASM({
        if (Module.ironpulsePersist) Module.ironpulsePersist();
    });
}

void ReportExit(int code) {
    EM_ASM({
        if (Module.ironpulseExit) Module.ironpulseExit($0);
    }, code);
}

}  // namespace ironpulse::web
