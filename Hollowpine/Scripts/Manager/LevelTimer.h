#pragma once
// The play timer of a level: a stopwatch over real time, or over a clock the caller drives
// (tests, replays). Stopping freezes the elapsed time.
#include <functional>

namespace Hollowpine::Scripts::Manager {

class LevelTimer {
public:
    // Seconds on a clock that never goes back.
    using Clock = std::function<double()>;

    // Started at once; an empty clock reads the steady real-time clock.
    static LevelTimer StartNew(Clock clock = {});

    void Stop();
    bool IsRunning() const { return _running; }
    double ElapsedSeconds() const;

private:
    double Now() const;

    Clock _clock;
    double _startedAt = 0.0;
    double _accumulated = 0.0;
    bool _running = false;
};

}  // namespace Hollowpine::Scripts::Manager
