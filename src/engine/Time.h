#pragma once
// Frame time of the current world. deltaTime is scaled by timeScale; the
// unscaled values follow the real (or manual) clock.

namespace eng {

struct TimeState {
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;   // real seconds since start
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.f / 3.f;  // a stall never fires a burst of ticks
    long long frameCount = 0;
};

struct Time {
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};

}  // namespace eng
