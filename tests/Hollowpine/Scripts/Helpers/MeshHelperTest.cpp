/*
 * Builds ribbon meshes from lists of points and checks their shape: a unit cube for each kept
 * point and a bridge between neighbours, chosen by the direction of the step. The helpers work
 * backwards from the finished mesh. They assign each vertex to a cube and a corner number, so a
 * triangle touching two cubes is known to belong to a bridge. That lets the tests compare corner
 * sets and outward directions without relying on the order of vertices or indices. Further tests
 * cover pivot, scaling, ranges and thinning of the points.
 */
#include "Hollowpine/Scripts/Helpers/MeshHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Hollowpine::Scripts::Helpers {
namespace {

using Engine::Math::Vector3;
using Engine::Rendering::Mesh;

// Cube corner n of a point: bit 2 the X side, bit 0 the Y side, bit 1 the Z side.
int Corner(const Vector3& vertex, const Vector3& point) {
    // Z is compared with 0 and not with the point, because the cubes stay centred on z 0 whatever
    // z the point has. For a point at the origin, (0.5, 0.5, -0.5) gives 4 + 0 + 1 = 5.
    return (vertex.x > point.x ? 4 : 0) | (vertex.z > 0.0f ? 2 : 0) | (vertex.y > point.y ? 1 : 0);
}

// True when the vertex lies half a unit from the centre on all three axes, within rounding; a
// point on a face or an edge does not count.
bool OnCube(const Vector3& vertex, const Vector3& point) {
    return std::abs(std::abs(vertex.x - point.x) - 0.5f) < 1e-5f &&
           std::abs(std::abs(vertex.y - point.y) - 0.5f) < 1e-5f &&
           std::abs(std::abs(vertex.z) - 0.5f) < 1e-5f;
}

// Which kept point's cube a vertex is a corner of; -1 for none or for more than one.
int CubeOf(const Vector3& vertex, const std::vector<Vector3>& kept) {
    int found = -1;
    for (size_t k = 0; k < kept.size(); ++k) {
        if (!OnCube(vertex, kept[k])) continue;
        // A corner shared by two cubes cannot be assigned. Points exactly one unit apart on X,
        // such as (0, 0, 0) and (1, 0, 0), would cause this, so the strokes tested here avoid it.
        if (found >= 0) return -1;
        found = static_cast<int>(k);
    }
    return found;
}

// Projects p onto the line through a and b and clamps the result to the segment's ends.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float length = glm::dot(ab, ab);
    // The value named length is the squared length. It is 0 when both ends are the same point, as
    // for a cube's own face, and then a itself is returned instead of dividing by zero.
    const float t = length > 0.0f ? std::clamp(glm::dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

struct Triangle {
    Vector3 a, b, c;
    // Not normalised: its length is twice the area, and the callers need just its direction.
    Vector3 Normal() const { return glm::cross(b - a, c - a); }
    Vector3 Centroid() const { return (a + b + c) / 3.0f; }
};

std::vector<Triangle> Triangles(const Mesh& mesh) {
    std::vector<Triangle> out;
    const std::vector<std::uint32_t> indices = mesh.Triangles();
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        out.push_back({mesh.vertices[indices[i]], mesh.vertices[indices[i + 1]],
                       mesh.vertices[indices[i + 2]]});
    return out;
}

// The corners a two-cube ribbon's bridge uses, on the previous and on the current cube.
struct BridgeCorners {
    std::set<int> previous, current;
    int indices = 0;
};

// Works for exactly two kept points: cube 0 counts as the previous one and any other as the
// current one. A triangle belongs to the bridge when its corners lie on both cubes.
BridgeCorners BridgeOf(const PointsToMeshResult& result) {
    BridgeCorners bridge;
    const std::vector<Vector3>& kept = result.Points;
    for (const Triangle& t : Triangles(*result.Mesh)) {
        const int cubes[3] = {CubeOf(t.a, kept), CubeOf(t.b, kept), CubeOf(t.c, kept)};
        EXPECT_TRUE(cubes[0] >= 0 && cubes[1] >= 0 && cubes[2] >= 0) << "a corner of no one cube";
        // The expectation above has already failed the test; skipping avoids indexing the kept
        // points with -1.
        if (cubes[0] < 0 || cubes[1] < 0 || cubes[2] < 0) continue;
        if (cubes[0] == cubes[1] && cubes[1] == cubes[2]) continue;  // a cube's own face
        const Vector3 corners[3] = {t.a, t.b, t.c};
        for (int i = 0; i < 3; ++i) {
            (cubes[i] == 0 ? bridge.previous : bridge.current)
                .insert(Corner(corners[i], kept[cubes[i]]));
        }
        // Counts indices, not triangles, to match the table: 24 is eight triangles, 36 is twelve.
        bridge.indices += 3;
    }
    return bridge;
}

// Turns a rule about corner numbers into the set of corners it admits, so a bridge can be compared
// as a whole. Lambdas passed here must not capture, or they would not convert to a function
// pointer.
std::set<int> CornersWhere(bool (*keep)(int)) {
    std::set<int> out;
    for (int n = 0; n < 8; ++n) {
        if (keep(n)) out.insert(n);
    }
    return out;
}

TEST(MeshHelperTest, ThreePointsInARowMakeThreeCubesAndTwoRightBridges) {
    const std::vector<Vector3> points = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    const PointsToMeshResult result = MeshHelper::PointsToMesh(points, PointsToMeshOptions{});
    const Mesh& mesh = *result.Mesh;
    EXPECT_EQ(mesh.name, "Result Mesh");
    EXPECT_EQ(mesh.vertices.size(), 24u);
    // Twelve triangles for each cube and eight for each bridge, 156 indices in all. The bridges
    // reuse the cubes' corners, which is why the vertex count stays at 24.
    EXPECT_EQ(mesh.Triangles().size(), 36u * 3 + 24u * 2);
    EXPECT_EQ(result.Points, points);
    EXPECT_TRUE(mesh.uv.empty());
    ASSERT_EQ(mesh.normals.size(), 24u);
    for (const Vector3& normal : mesh.normals)
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(4.5f, 0.5f, 0.5f));

    // Every vertex is a cube corner, eight to a cube, and every bridge is the right one.
    std::vector<int> perCube(3, 0);
    for (const Vector3& vertex : mesh.vertices) {
        const int cube = CubeOf(vertex, result.Points);
        ASSERT_GE(cube, 0);
        ++perCube[static_cast<size_t>(cube)];
    }
    EXPECT_EQ(perCube, (std::vector<int>{8, 8, 8}));
    for (const Triangle& t : Triangles(mesh)) {
        // A set drops repeats and sorts, so one entry means a cube's own face, and the first entry
        // of two is the earlier cube.
        const std::set<int> cubes = {CubeOf(t.a, points), CubeOf(t.b, points), CubeOf(t.c, points)};
        if (cubes.size() == 1) continue;
        EXPECT_EQ(cubes.size(), 2u);
        const int previous = *cubes.begin();
        EXPECT_EQ(*cubes.rbegin(), previous + 1);  // only neighbours are bridged
        for (const Vector3& corner : {t.a, t.b, t.c}) {
            const int cube = CubeOf(corner, points);
            const bool plusX = Corner(corner, points[static_cast<size_t>(cube)]) & 4;
            // The two sides must differ: corners on the earlier cube have bit 2 set, corners on
            // the later one have it clear.
            EXPECT_EQ(plusX, cube == previous);  // previous's +X side to the current's -X side
        }
    }
}

TEST(MeshHelperTest, EachStepDirectionPicksItsBridge) {
    // These rules read the corner numbers of Corner(): 4 is the X side and 1 the Y side. Z is
    // ignored, since a bridge spans the full depth.
    const auto plusX = [](int n) { return (n & 4) != 0; };
    const auto minusX = [](int n) { return (n & 4) == 0; };
    const auto plusY = [](int n) { return (n & 1) != 0; };
    const auto minusY = [](int n) { return (n & 1) == 0; };
    // A diagonal bridge leaves out the edge of each cube that faces away from the other.
    const auto notMinusXMinusY = [](int n) { return (n & 5) != 0; };
    // Drops corners 5 and 7, the edge where both bits are set, and keeps the other six.
    const auto notPlusXPlusY = [](int n) { return (n & 5) != 5; };
    const auto notMinusXPlusY = [](int n) { return (n & 5) != 1; };
    const auto notPlusXMinusY = [](int n) { return (n & 5) != 4; };
    struct Case {
        const char* name;
        Vector3 step;
        bool (*previous)(int);
        bool (*current)(int);
        int indices;
    };
    // The rows fix the limits at 1. A dy of 0.9 still goes sideways, by the sign of dx, with 0
    // counting as left. A dy of 1 with a dx of 0.5 goes up, and a dx of -1 with a dy of -1.5 is
    // already diagonal.
    const Case cases[] = {
        {"right", {2, 0, 0}, plusX, minusX, 24},
        {"right, still overlapping in Y", {2, 0.9f, 0}, plusX, minusX, 24},
        {"left", {-2, 0.5f, 0}, minusX, plusX, 24},
        {"straight up counts as left", {0, 0.5f, 0}, minusX, plusX, 24},
        {"up", {0, 3, 0}, plusY, minusY, 24},
        {"up, |dy| exactly 1", {0.5f, 1, 0}, plusY, minusY, 24},
        {"down", {-0.5f, -3, 0}, minusY, plusY, 24},
        {"up-right", {2, 2, 0}, notMinusXMinusY, notPlusXPlusY, 36},
        {"up-left", {-2, 2, 0}, notPlusXMinusY, notMinusXPlusY, 36},
        {"down-right", {2, -2, 0}, notMinusXPlusY, notPlusXMinusY, 36},
        {"down-left", {-2, -2, 0}, notPlusXPlusY, notMinusXMinusY, 36},
        {"down-left, |dx| exactly 1", {-1, -1.5f, 0}, notPlusXPlusY, notMinusXMinusY, 36},
    };
    for (const Case& c : cases) {
        const std::vector<Vector3> points = {{0, 0, 0}, c.step};
        const PointsToMeshResult result = MeshHelper::PointsToMesh(points);
        // The 72 are the two cubes at 36 indices each; the rest must be the bridge.
        EXPECT_EQ(result.Mesh->Triangles().size(), 72u + static_cast<size_t>(c.indices)) << c.name;
        const BridgeCorners bridge = BridgeOf(result);
        EXPECT_EQ(bridge.indices, c.indices) << c.name;
        EXPECT_EQ(bridge.previous, CornersWhere(c.previous)) << c.name;
        EXPECT_EQ(bridge.current, CornersWhere(c.current)) << c.name;
    }
}

TEST(MeshHelperTest, EveryFaceLooksOutOfTheRibbon) {
    // Clockwise fronts in the left-handed world: a face's cross(b - a, c - a) points outwards.
    const std::vector<std::vector<Vector3>> strokes = {
        {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}},
        {{0, 0, 0}, {-2, 0.5f, 0}},
        {{0, 0, 0}, {0, 3, 0}},
        {{0, 0, 0}, {-0.5f, -3, 0}},
        {{0, 0, 0}, {2, 2, 0}},
        {{0, 0, 0}, {-2, 2, 0}},
        {{0, 0, 0}, {2, -2, 0}},
        {{0, 0, 0}, {-2, -2, 0}},
        {{0, 0, 0}, {3, 1.5f, 0}, {1, 5, 0}, {-2, 3, 0}, {-4, -1, 0}},
    };
    for (const std::vector<Vector3>& stroke : strokes) {
        const PointsToMeshResult result = MeshHelper::PointsToMesh(stroke);
        const std::vector<Vector3>& kept = result.Points;
        for (const Triangle& t : Triangles(*result.Mesh)) {
            const int a = CubeOf(t.a, kept), b = CubeOf(t.b, kept), c = CubeOf(t.c, kept);
            ASSERT_TRUE(a >= 0 && b >= 0 && c >= 0);
            // For a cube's own face low and high are equal, so the point inside is the cube's
            // centre. For a bridge it is the nearest point on the line between the two centres.
            const int low = std::min({a, b, c}), high = std::max({a, b, c});
            const Vector3 inside = ClosestOnSegment(t.Centroid(), kept[static_cast<size_t>(low)],
                                                    kept[static_cast<size_t>(high)]);
            // Above zero means the normal points away from the inside. A triangle without area
            // would give 0 and fail as well.
            EXPECT_GT(glm::dot(t.Normal(), t.Centroid() - inside), 0.0f)
                << "stroke of " << stroke.size() << " points, cubes " << low << "-" << high;
        }
    }
}

TEST(MeshHelperTest, PivotAndWidthMoveThePointsButNotTheCubeSize) {
    // Without options the first point is the origin.
    const std::vector<Vector3> pair = {{3, 4, 0}, {5, 4, 0}};
    const PointsToMeshResult plain = MeshHelper::PointsToMesh(pair);
    EXPECT_EQ(plain.Points, (std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(plain.Mesh->GetBounds().Min(), Vector3(-0.5f, -0.5f, -0.5f));

    // Scaled after the pivot, Z included in the kept points; the cubes stay one unit on Z.
    PointsToMeshOptions options;
    options.PivotPosition = {1, 1, 1};
    options.WidthMultiply = 3;
    const std::vector<Vector3> points = {{1, 1, 1}, {3, 1, 5}};
    const PointsToMeshResult scaled = MeshHelper::PointsToMesh(points, options);
    // The second point becomes (3 - 1, 1 - 1, 5 - 1) times 3, which is (6, 0, 12).
    EXPECT_EQ(scaled.Points, (std::vector<Vector3>{{0, 0, 0}, {6, 0, 12}}));
    EXPECT_EQ(scaled.Mesh->GetBounds().Min(), Vector3(-0.5f, -0.5f, -0.5f));
    // The mesh ends at z 0.5 although the kept point has z 12, so depth survives in the points but
    // not in the mesh.
    EXPECT_EQ(scaled.Mesh->GetBounds().Max(), Vector3(6.5f, 0.5f, 0.5f));
}

TEST(MeshHelperTest, RangesAreClampedAndStepsCompareWithTheLastKeptPoint) {
    std::vector<Vector3> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back({static_cast<float>(2 * i), 0, 0});
    const PointsToMeshOptions options;
    // The range is cut to 0..9, so ten cubes of eight vertices give 80.
    const PointsToMeshResult wide = MeshHelper::PointsToMesh(ten, -5, 100, options);
    EXPECT_EQ(wide.Points, ten);
    EXPECT_EQ(wide.Mesh->vertices.size(), 80u);

    const PointsToMeshResult middle = MeshHelper::PointsToMesh(ten, 3, 5, options);
    // Both ends are included. The first kept point stays at x 6: with options passed, the pivot
    // comes from them and not from the first point of the range.
    EXPECT_EQ(middle.Points, (std::vector<Vector3>{ten[3], ten[4], ten[5]}));

    // A reversed range, one past the end and one before the start. Clamping must not turn the last
    // two into a single point at the nearest end.
    for (const auto& [from, to] : {std::pair{6, 2}, std::pair{10, 12}, std::pair{-3, -1}}) {
        const PointsToMeshResult none = MeshHelper::PointsToMesh(ten, from, to, options);
        EXPECT_TRUE(none.Mesh->vertices.empty()) << from << ".." << to;
        EXPECT_TRUE(none.Mesh->Triangles().empty()) << from << ".." << to;
        EXPECT_TRUE(none.Points.empty()) << from << ".." << to;
    }
    // Without options the pivot is the first point, so an empty list has to be caught before it is
    // read.
    EXPECT_TRUE(MeshHelper::PointsToMesh(std::vector<Vector3>{}).Points.empty());

    // Point 2 is right of point 0 but down-right of point 1: with a step of 2 the bridge
    // compares with point 0.
    const std::vector<Vector3> zigzag = {{0, 0, 0}, {0, 5, 0}, {3, 0, 0}, {3, 5, 0}, {6, 0, 0}};
    PointsToMeshOptions everyOther;
    everyOther.SkipStep = 2;
    const PointsToMeshResult thinned = MeshHelper::PointsToMesh(zigzag, everyOther);
    EXPECT_EQ(thinned.Points, (std::vector<Vector3>{zigzag[0], zigzag[2], zigzag[4]}));
    // Two bridges of 24 show that both steps counted as right; measured from the skipped points
    // they would be diagonals of 36.
    EXPECT_EQ(thinned.Mesh->Triangles().size(), 36u * 3 + 24u * 2);

    // A step below 1 from a data file keeps every point instead of never advancing.
    PointsToMeshOptions zero;
    zero.SkipStep = 0;
    EXPECT_EQ(MeshHelper::PointsToMesh(zigzag, zero).Points.size(), 5u);
    PointsToMeshOptions huge;
    huge.SkipStep = 2147483647;
    // The largest int as a step lands far past the end after the first point, so the walk stops
    // there.
    EXPECT_EQ(MeshHelper::PointsToMesh(zigzag, huge).Points.size(), 1u);
}

}  // namespace
}  // namespace Hollowpine::Scripts::Helpers
