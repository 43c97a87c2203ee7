/*
 * Bins frame times into fixed-width steps beside a running count, total and worst, so a percentile
 * takes one walk over the steps and no stored samples.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Brightyard::App {

void FrameTimes::Add(const double seconds) {
    const double time = std::max(seconds, 0.0);
    const auto step = static_cast<long>(time / kStep);
    // A 16.65 ms frame lands in step 166, which Percentile reports by its upper edge, 16.7 ms.
    ++_histogram[static_cast<size_t>(std::min<long>(step, kSteps - 1))];
    ++_count;
    _total += time;
    _worst = std::max(_worst, time);
}

double FrameTimes::Percentile(const double fraction) const {
    if (_count == 0) return 0.0;
    // The rank of the wanted frame, rounded up: 0.99 of 250 frames is 247.5, so the walk stops
    // where the running count reaches 248.
    const auto wanted = static_cast<long>(std::ceil(fraction * static_cast<double>(_count)));
    long seen = 0;
    for (int step = 0; step < kSteps; ++step) {
        seen += _histogram[static_cast<size_t>(step)];
        // The last step holds everything slower: the worst frame tells how slow.
        if (seen >= wanted) return step == kSteps - 1 ? _worst : (step + 1) * kStep;
    }
    return _worst;
}

std::string FrameTimes::Report() const {
    const double mean = Mean();
    char line[160];
    std::snprintf(line, sizeof line,
                  "%ld frames, mean %.2f ms (%.1f fps), 99th percentile %.2f ms, worst %.2f ms",
                  _count, mean * 1000.0, mean > 0.0 ? 1.0 / mean : 0.0, Percentile(0.99) * 1000.0,
                  _worst * 1000.0);
    return line;
}

}  // namespace Brightyard::App
