/*
 * Measures elapsed seconds as the difference between two readings of one clock, so only
 * differences matter, not the clock's zero.
 */
#include "Hollowpine/Scripts/Manager/LevelTimer.h"

#include <chrono>

namespace Hollowpine::Scripts::Manager {

LevelTimer LevelTimer::StartNew(Clock clock) {
    LevelTimer timer;
    timer._clock = std::move(clock);
    // Read after the clock is moved in, so start and stop use the same clock.
    timer._startedAt = timer.Now();
    timer._running = true;
    return timer;
}

double LevelTimer::Now() const {
    if (_clock) return _clock();
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void LevelTimer::Stop() {
    // A second Stop must not add the span again: started at 10 and stopped at 12.5, the timer
    // stays at 2.5.
    if (!_running) return;
    _accumulated += Now() - _startedAt;
    _running = false;
}

double LevelTimer::ElapsedSeconds() const {
    return _running ? _accumulated + (Now() - _startedAt) : _accumulated;
}

}  // namespace Hollowpine::Scripts::Manager
