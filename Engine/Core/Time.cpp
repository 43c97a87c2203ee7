#include "Engine/Core/Time.h"

#include <algorithm>

namespace Engine::Core {

namespace {

struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double realtime = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;
};

Clock clock;

}  // namespace

float Time::DeltaTime() {
    return clock.inFixedStep ? kFixedDeltaTime : clock.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return clock.inFixedStep ? kFixedDeltaTime : clock.unscaledDeltaTime;
}
float Time::TimeScale() {
    return clock.timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so scaled time can stop but not reverse; the new scale counts from
    // the next BeginFrame.
    clock.timeScale = std::max(0.0f, scale);
}
double Time::TimeSinceStart() {
    return clock.time;
}
double Time::RealtimeSinceStartup() {
    return clock.realtime;
}
int Time::FrameCount() {
    return clock.frameCount;
}
bool Time::InFixedStep() {
    return clock.inFixedStep;
}

void Time::Reset() {
    clock = Clock{};
}

float Time::BeginFrame(float unscaledSeconds) {
    clock.realtime += unscaledSeconds;
    // A frame of 1 s counts as 1/3 s here, and at scale 0.5 deltaTime is about 0.167, while
    // realtime gains the full second.
    clock.unscaledDeltaTime = std::min(std::max(unscaledSeconds, 0.0f), kMaximumDeltaTime);
    clock.deltaTime = clock.unscaledDeltaTime * clock.timeScale;
    clock.time += clock.deltaTime;
    ++clock.frameCount;
    return clock.deltaTime;
}

void Time::PassStoppedFrame(const float unscaledSeconds) {
    clock.realtime += unscaledSeconds;
}

void Time::SetInFixedStep(bool inside) {
    clock.inFixedStep = inside;
}

}  // namespace Engine::Core
