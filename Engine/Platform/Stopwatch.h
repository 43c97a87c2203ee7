#pragma once
// Measures real elapsed time on the steady clock, unaffected by time scale or clock changes.
// Start and Stop accumulate; Reset clears; Restart is Reset then Start.
#include <chrono>
#include <cstdint>

namespace Engine::Platform {

class Stopwatch {
public:
    static Stopwatch StartNew();

    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return _running; }

    std::chrono::steady_clock::duration Elapsed() const;
    std::int64_t ElapsedMilliseconds() const;
    double ElapsedSeconds() const;

private:
    std::chrono::steady_clock::duration _accumulated{};
    std::chrono::steady_clock::time_point _startedAt{};
    bool _running = false;
};

}  // namespace Engine::Platform
