#pragma once
// Frame time of the current world. Scaled values stand still at time scale 0; real ("unscaled")
// values do not. Inside fixed-step hooks DeltaTime() is the fixed step.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;          // scaled seconds since the world began
    double unscaledTime = 0;  // real seconds since the world began
    double fixedTime = 0;     // scaled time of the last fixed step
    float deltaTime = 0;      // scaled frame time (the fixed step inside fixed-step hooks)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall counts as this much real time
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double TimeSinceStart();          // scaled
    static double UnscaledTimeSinceStart();  // real
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are refused
    static std::uint64_t FrameCount();
};

}  // namespace engine
