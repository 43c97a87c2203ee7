#pragma once
// The frame times the inspector plots: the last kFrames frames in a fixed ring, in
// milliseconds, oldest first from Offset(). Adding a frame is one store; nothing allocates.
#include <array>

namespace Brightyard::App::Inspector {

class FrameGraph {
public:
    static constexpr int kFrames = 240;

    void Add(double seconds);

    // The ring and where its oldest frame is (ImGui's PlotLines takes both as they are).
    const float* Milliseconds() const { return _milliseconds.data(); }
    int Offset() const { return _count < kFrames ? 0 : _next; }
    int Count() const { return _count; }
    // Over the frames held; 0 without any.
    float Mean() const;
    float Worst() const;
    // The newest frame's time.
    float Last() const;

private:
    std::array<float, kFrames> _milliseconds{};
    int _next = 0;
    int _count = 0;
};

}  // namespace Brightyard::App::Inspector
