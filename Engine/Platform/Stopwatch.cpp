/*
 * Adds up the time between Start and Stop pairs in _accumulated, and Elapsed adds the stretch
 * still running.
 */
#include "Engine/Platform/Stopwatch.h"

namespace Engine::Platform {

using Clock = std::chrono::steady_clock;

Stopwatch Stopwatch::StartNew() {
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

void Stopwatch::Start() {
    // A second Start must not move _startedAt, or the time already run would be lost.
    if (_running) return;
    _startedAt = Clock::now();
    _running = true;
}

void Stopwatch::Stop() {
    if (!_running) return;
    _accumulated += Clock::now() - _startedAt;
    _running = false;
}

void Stopwatch::Reset() {
    _accumulated = {};
    _running = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

Clock::duration Stopwatch::Elapsed() const {
    return _running ? _accumulated + (Clock::now() - _startedAt) : _accumulated;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    // Cuts off the fraction: 1999.9 ms gives 1999.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
}

double Stopwatch::ElapsedSeconds() const {
    return std::chrono::duration<double>(Elapsed()).count();
}

}  // namespace Engine::Platform
