#pragma once
// A layer's quad batches merged into as few draws as their drawing order allows. Blended
// triangles that cover none of the same pixels may be drawn in either order, so a batch moves
// back to join the latest earlier draw of its texture when no draw between them overlaps it
// on the screen; otherwise it starts a draw of its own at the end. Batches wholly off the
// screen are left out. Overlaps are judged on screen rectangles around each batch, which only
// ever keeps order that need not be kept. The draws' vertices are copied out contiguously, in
// drawing order. Kept from frame to frame, so its lists grow to the largest frame once and
// then allocate nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Math/Vectors.h"
#include "Engine/Rendering/QuadList.h"

namespace Engine::Rendering {

struct QuadDraw {
    std::shared_ptr<const Texture> texture;  // the merged batches' own
    std::uint32_t first = 0;                 // index of the first vertex in the copied vertices
    std::uint32_t count = 0;
};

class QuadDraws {
public:
    // Merges `batches`, in drawing order with their vertices in `vertices`, into draws whose
    // vertices are appended to `out`. `toClip` takes the layer's positions to clip space.
    void Build(const std::vector<QuadBatch>& batches, const std::vector<SpriteVertex>& vertices,
               const Math::Matrix4& toClip, std::vector<SpriteVertex>& out);
    const std::vector<QuadDraw>& Draws() const { return _draws; }

private:
    // What a batch or draw covers on the screen, in normalised device units; everything for
    // what reaches the camera's plane.
    struct Area {
        Math::Vector2 min{0.0f}, max{0.0f};
    };
    static Area AreaOf(const QuadBatch& batch, const std::vector<SpriteVertex>& vertices,
                       const Math::Matrix4& toClip);
    static bool Overlap(const Area& a, const Area& b);

    std::vector<QuadDraw> _draws;
    std::vector<Area> _areas;                  // per draw: around all its batches
    std::vector<std::int32_t> _heads, _tails;  // per draw: its first and last batch
    std::vector<std::int32_t> _next;           // per batch: the next batch of its draw, or -1
};

}  // namespace Engine::Rendering
