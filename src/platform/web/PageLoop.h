#pragma once
// The browser's side of the app: the frame handed to the page's animation frames, the saves'
// file system written to the browser's storage, and the end of a run told to the page.
#include <functional>

namespace ironpulse::web {

// Calls `frame` from every animation frame of the page until it returns false; returns at
// once. When the frame ends the run, `frame` is destroyed and the page is told (exit 0).
void RunInPage(std::function<bool()> frame);
// True while a frame handed to the page runs.
bool PageLoopRunning();

// Asks the page to write the saves' folder to IndexedDB. Requests made while a write is on its
// way are folded into one more write after it, so the last committed change always lands.
void PersistSaves();

// Tells the page how the run ended (the tests read it).
void ReportExit(int code);

}  // namespace ironpulse::web
