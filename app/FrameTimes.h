#pragma once
// The windowed runner's frame times: how long each frame took from one start to the next,
// gathered without allocating (a histogram of 0.1 ms steps up to a second, beyond it the last
// step) and reported on exit as frames, mean, 99th percentile and worst.
#include <array>
#include <cstdint>
#include <string>

namespace Brightyard::App {

class FrameTimes {
public:
    static constexpr double kStep = 0.0001;  // seconds per histogram step
    static constexpr int kSteps = 10000;

    void Add(double seconds);

    long Count() const { return _count; }
    double Mean() const { return _count ? _total / static_cast<double>(_count) : 0.0; }
    double Worst() const { return _worst; }
    // The time that `fraction` of the frames took at most, to the step above; 0 without frames.
    double Percentile(double fraction) const;
    // "N frames, mean M ms (F fps), 99th percentile P ms, worst W ms".
    std::string Report() const;

private:
    std::array<std::uint32_t, kSteps> _histogram{};
    long _count = 0;
    double _total = 0.0;
    double _worst = 0.0;
};

}  // namespace Brightyard::App
