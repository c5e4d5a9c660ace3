#pragma once
// The browser build's window into a running game for the page's tests (PageProbe.cpp).
namespace ironpulse {
class FrameLoop;
// The game the page's queries read; null when none runs.
void SetProbedLoop(FrameLoop* loop);
}  // namespace ironpulse
