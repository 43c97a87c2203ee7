/*
 * Builds the ribbon in one pass over the kept points. The two shorter PointsToMesh overloads fill
 * in the pivot and the index range and end in the longest one, which does the work. For each point
 * it appends a cube, then joins it to the cube before with a fixed triangle table chosen from the
 * offset between the two. The tables address vertices by their place in the list, so cube order
 * and corner numbering must hold until Optimise permutes them at the end.
 */
#include "Hollowpine/Scripts/Helpers/MeshHelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <meshoptimizer.h>

namespace Hollowpine::Scripts::Helpers {

namespace {

using Engine::Math::Vector3;

// Also the distance between neighbouring cubes in the vertex list, which AppendBridge relies on to
// find the previous cube.
constexpr int kCubeVertices = 8;
constexpr unsigned kVertexCacheSize = 16;  // a typical post-transform cache

// Vertex n of a cube: bit 2 picks the X side, bit 0 the Y side, bit 1 the Z side.
constexpr std::array<std::uint8_t, 36> kCubeTriangles = {
    0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 1, 3, 5, 5, 3, 7,
    2, 6, 3, 3, 6, 7, 4, 0, 5, 5, 0, 1, 6, 2, 4, 2, 0, 4,
};

// Bridge corners: 0-7 are the previous cube's vertices, 8-15 the current cube's.
enum : std::uint8_t { P0, P1, P2, P3, P4, P5, P6, P7, C0, C1, C2, C3, C4, C5, C6, C7 };

// Three corners per triangle: 24 for a straight bridge (8 triangles), 36 for a diagonal one (12).
// The unused tail of a short table is zero, which would read as P0, so loops must stop at count.
struct Bridge {
    std::array<std::uint8_t, 36> corners;
    std::uint8_t count;
};

// Straight bridges join two facing sides with four quads. Here the previous cube's left side
// (P0-P3) meets the current cube's right side (C4-C7); kRight is the mirror case.
constexpr Bridge kLeft{{P0, C4, P1, P1, C4, C5, P2, P3, C6, P3, C7, C6,
                        P1, C5, P3, C5, C7, P3, P2, C6, C4, P0, P2, C4},
                       24};
constexpr Bridge kRight{{P4, P5, C0, P5, C1, C0, P6, C2, P7, P7, C2, C3,
                         P5, P7, C1, C1, P7, C3, P6, C0, C2, P4, C0, P6},
                        24};
// The previous cube's top corners (odd numbers) meet the current cube's bottom corners (even
// numbers); kDown swaps the two roles.
constexpr Bridge kUp{{P1, C0, P5, P5, C0, C4, P3, P7, C2, P7, C6, C2,
                      P1, P3, C0, P3, C2, C0, P5, C4, P7, P7, C4, C6},
                     24};
constexpr Bridge kDown{{P0, P4, C1, P4, C5, C1, P2, C3, P6, P6, C3, C7,
                        P0, C1, P2, P2, C1, C3, P4, P6, C5, P6, C7, C5},
                       24};
// Diagonal bridges use two sides of each cube: here the left and bottom of the previous one and
// the right and top of the current one. That leaves out P5, P7, C0 and C2, the far corners. Four
// triangles cover each Z face and two each of the outer edges.
constexpr Bridge kDownLeft{{P2, C6, P6, P2, P3, C3, C6, P2, C7, C3, C7, P2, P0, C1, P1, P0, P4, C4,
                            C1, P0, C5, C4, C5, P0, C3, P3, C1, P3, P1, C1, C4, P4, C6, P6, C6, P4},
                           36};
constexpr Bridge kDownRight{
    {P2, C2, C3, P7, C3, C7, P2, C3, P6, P6, C3, P7, P0, C1, C0, P5, C5, C1,
     P0, P4, C1, P4, P5, C1, P5, P7, C5, C5, P7, C7, P0, C0, P2, P2, C0, C2},
    36};
constexpr Bridge kUpLeft{{C0, C4, P0, C5, P5, C4, P0, C4, P1, P5, P1, C4, C2, P2, C6, C7, C6, P7,
                          P2, P3, C6, P7, C6, P3, C5, C7, P5, P5, C7, P7, C2, C0, P2, P0, P2, C2},
                         36};
constexpr Bridge kUpRight{{P3, C2, C3, P6, C6, C2, P3, P7, C2, P6, C2, P7, P1, C1, C0, P4, C0, C4,
                           P1, C0, P5, P4, P5, C0, P1, P3, C1, C1, P3, C3, P4, C4, P6, P6, C4, C6},
                          36};

// The cubes overlap in Y when |dy| < 1 (the cube size) and in X when |dx| < 1; a step of
// exactly 0 counts as leftward or downward.
const Bridge& ChooseBridge(const float dx, const float dy) {
    // Y overlap is tested first, so a step short on both axes goes sideways: (-0.3, 0.4) takes
    // kLeft, and so does a repeated point. (0.5, 2) takes kUp and (-2, 3) takes kUpLeft. The
    // offsets are already scaled by WidthMultiply, while the cube size stays 1.
    if (std::abs(dy) < 1.0f) return dx <= 0.0f ? kLeft : kRight;
    if (std::abs(dx) < 1.0f) return dy > 0.0f ? kUp : kDown;
    if (dy <= 0.0f) return dx <= 0.0f ? kDownLeft : kDownRight;
    return dx <= 0.0f ? kUpLeft : kUpRight;
}

void AppendCube(const Vector3& point, std::vector<Vector3>& vertices,
                std::vector<std::uint32_t>& indices) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int n = 0; n < kCubeVertices; ++n) {
        // Corner 5 (binary 101) lies at +0.5 in X, +0.5 in Y and -0.5 in Z. The point's own Z is
        // not used, so the ribbon stays flat, though result.Points keeps that Z.
        vertices.emplace_back(point.x + ((n & 4) ? 0.5f : -0.5f),
                              point.y + ((n & 1) ? 0.5f : -0.5f), (n & 2) ? 0.5f : -0.5f);
    }
    for (const std::uint8_t corner : kCubeTriangles)
        indices.push_back(first + corner);
}

void AppendBridge(const Bridge& bridge, const std::uint32_t current,
                  std::vector<std::uint32_t>& indices) {
    // Needs a cube directly before the current one; for the first cube this unsigned subtraction
    // would wrap round. With current = 16, P3 becomes 8 + 3 = 11 and C2 becomes 16 + 2 = 18. No
    // vertices are added: the bridge shares those of the cubes.
    const std::uint32_t previous = current - kCubeVertices;
    for (int i = 0; i < bridge.count; ++i) {
        const std::uint8_t corner = bridge.corners[i];
        indices.push_back(corner < C0 ? previous + corner : current + (corner - C0));
    }
}

// Reorders the triangles for the vertex cache, then lays the vertices out in first-use order.
// Both only permute: every vertex is used by its cube, so none is dropped. The FIFO optimiser
// is the fast one: the full one made a 129-point ribbon take about three times as long.
void Optimise(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& indices) {
    if (indices.empty()) return;
    std::vector<std::uint32_t> cached(indices.size());
    meshopt_optimizeVertexCacheFifo(cached.data(), indices.data(), indices.size(), vertices.size(),
                                    kVertexCacheSize);
    std::vector<Vector3> fetched(vertices.size());
    // Runs second because it follows the triangle order the cache pass produced. It also rewrites
    // the indices in cached in place, so the new vertices and indices belong together and must
    // replace the old ones as a pair.
    const size_t kept =
        meshopt_optimizeVertexFetch(fetched.data(), cached.data(), cached.size(), vertices.data(),
                                    vertices.size(), sizeof(Vector3));
    fetched.resize(kept);
    vertices = std::move(fetched);
    indices = std::move(cached);
}

}  // namespace

PointsToMeshResult MeshHelper::PointsToMesh(const std::span<const Vector3> points) {
    PointsToMeshOptions options;
    // front() on an empty span is undefined, hence the test.
    options.PivotPosition = points.empty() ? Vector3{0.0f} : points.front();
    return PointsToMesh(points, options);
}

PointsToMeshResult MeshHelper::PointsToMesh(const std::span<const Vector3> points,
                                            const PointsToMeshOptions& options) {
    // With no points the last index is -1, which the range check below treats as an empty range.
    return PointsToMesh(points, 0, static_cast<int>(points.size()) - 1, options);
}

PointsToMeshResult MeshHelper::PointsToMesh(const std::span<const Vector3> points,
                                            const int fromIdx, const int toIdx,
                                            const PointsToMeshOptions& options) {
    const auto transformed = [&](const int i) {
        // The pivot is subtracted before scaling, so it lands on the origin whatever the scale:
        // pivot x 2, point x 4 and scale 3 give 6.
        return (points[static_cast<size_t>(i)] - options.PivotPosition) * options.WidthMultiply;
    };
    const int start = std::max(0, fromIdx);
    const int end = std::min(toIdx, static_cast<int>(points.size()) - 1);
    // A step below 1 would never advance.
    const int step = std::max(1, options.SkipStep);

    PointsToMeshResult result;
    result.Mesh = std::make_shared<Engine::Rendering::Mesh>();
    result.Mesh->name = "Result Mesh";
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
    if (start <= end) {
        // Rounds down to the points really visited: 0 to 10 in steps of 4 gives 10 / 4 + 1 = 3
        // cubes, at 0, 4 and 8. The end point is left out when the step does not land on it.
        const size_t cubes = static_cast<size_t>((end - start) / step + 1);
        result.Points.reserve(cubes);
        vertices.reserve(cubes * kCubeVertices);
        // 36 indices for the cube plus at most 36 for its bridge.
        indices.reserve(cubes * 72);
        for (int i = start;; i += step) {
            const Vector3 point = transformed(i);
            const auto current = static_cast<std::uint32_t>(vertices.size());
            result.Points.push_back(point);
            AppendCube(point, vertices, indices);
            if (i != start) {
                // The point kept before this one, not its neighbour in the input, so a bridge
                // spans the points that thinning skipped.
                const Vector3 previous = transformed(i - step);
                AppendBridge(ChooseBridge(point.x - previous.x, point.y - previous.y), current,
                             indices);
            }
            // Tested before stepping, so a huge step from data cannot overflow the index.
            if (i > end - step) break;
        }
    }

    Engine::Rendering::Mesh& mesh = *result.Mesh;
    mesh.Clear();
    // Done before the mesh takes the data, so the normals and tangents are computed for the final
    // vertex order.
    Optimise(vertices, indices);
    mesh.vertices = std::move(vertices);
    mesh.SetTriangles(std::move(indices));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.RecalculateTangents();
    return result;
}

}  // namespace Hollowpine::Scripts::Helpers
