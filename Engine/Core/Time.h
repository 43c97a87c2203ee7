#pragma once
// The game clock. DeltaTime is the scaled frame time, clamped to MaximumDeltaTime; inside
// physics steps and trigger hooks it reads as the fixed step instead. Physics steps run as
// many times as the fixed step fits into the scaled time that has passed.
// Real time is the sum of unscaled frame times, so a headless run is repeatable.
namespace Engine::Core {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    static float MaximumDeltaTime() { return kMaximumDeltaTime; }
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since the runtime started (frames only, not physics steps).
    static double TimeSinceStart();
    static double RealtimeSinceStartup();
    // 1 during the first frame.
    static int FrameCount();
    static bool InFixedStep();

    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

private:
    friend class Runtime;
    static void Reset();
    // Starts a frame that took `unscaledSeconds` of real time; returns the scaled, clamped time.
    static float BeginFrame(float unscaledSeconds);
    static void SetInFixedStep(bool inside);
    // A frame of a stopped game: only real time passes.
    static void PassStoppedFrame(float unscaledSeconds);
};

}  // namespace Engine::Core
