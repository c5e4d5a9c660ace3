#include "app/App.h"

#ifdef __EMSCRIPTEN__
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/web/PageLoop.h"

// In the page every committed change to the save is written on to the browser's storage, and
// a run that ends (a script, a screenshot) tells the page its exit status.
int main(int argc, char** argv) {
    eng::SqlitePreferenceStore::SetWriteObserver(&ironpulse::web::PersistSaves);
    const int code = ironpulse::RunApp(argc, argv);
    if (!ironpulse::web::PageLoopRunning()) ironpulse::web::ReportExit(code);
    return code;
}
#else
int main(int argc, char** argv) { return ironpulse::RunApp(argc, argv); }
#endif
