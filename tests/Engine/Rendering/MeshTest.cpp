/*
 * Checks the mesh data that rendering relies on: the built-in primitives, their coarser shadow
 * shapes, and meshes assembled by code. A parameterized test puts every listed primitive through
 * the same checks of attributes, indices, bounds and winding, while the other tests pin exact
 * layouts and counts. Primitives are built by name into an existing mesh, with false returned for
 * an unknown name. The last test covers a primitive that brings its own blend shape.
 */
#include "Engine/Rendering/Mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using Engine::Math::Vector3;
using Engine::Rendering::Mesh;

namespace {

// One primitive and what it should measure; extents are half sizes, so a Plane of 5 is ten units
// wide.
struct PrimitiveCase {
    const char* name;
    Vector3 extents;
    bool convex;  // every face looks away from the centre
    // GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of
    // the struct.
    friend void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }
};

class PrimitiveTest : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasConsistentAttributesBoundsAndOutwardWinding) {
    Mesh mesh;
    ASSERT_TRUE(Mesh::Primitive(GetParam().name, mesh));
    const size_t n = mesh.vertices.size();
    // An empty mesh would pass all the loops below without checking anything.
    ASSERT_GT(n, 0u);
    EXPECT_EQ(mesh.normals.size(), n);
    EXPECT_EQ(mesh.uv.size(), n);
    EXPECT_EQ(mesh.tangents.size(), n);
    const auto triangles = mesh.Triangles();
    ASSERT_EQ(triangles.size() % 3, 0u);
    // Fatal on purpose: these indices subscript the vertices further down.
    for (const std::uint32_t index : triangles)
        ASSERT_LT(index, n);

    const Vector3 extents = mesh.GetBounds().extents;
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(extents[axis], GetParam().extents[axis], 1e-4f);
    for (size_t v = 0; v < n; ++v) {
        EXPECT_NEAR(glm::length(mesh.normals[v]), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(Vector3(mesh.tangents[v]), mesh.normals[v]), 0.0f, 1e-3f);
    }
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const Vector3 a = mesh.vertices[triangles[i]], b = mesh.vertices[triangles[i + 1]],
                      c = mesh.vertices[triangles[i + 2]];
        // The length of the cross product is twice the triangle's area, so a collapsed triangle
        // gives nearly zero and has no direction to test.
        const Vector3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-8f) {
            continue;  // collapsed at a pole
        }
        // Front faces wind so that cross(b - a, c - a) points out, along the vertex normals.
        EXPECT_GT(glm::dot(face, mesh.normals[triangles[i]]), 0.0f) << "triangle " << i / 3;
        // The centre is the origin. The flat shapes are left out because their faces pass through
        // it, which makes the dot product zero and not positive.
        if (GetParam().convex) {
            EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f), 0.0f);
        }
    }
}

// The last argument turns each case's name into its test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest,
                         testing::Values(PrimitiveCase{"Box", {0.5f, 0.5f, 0.5f}, true},
                                         PrimitiveCase{"Cube", {0.5f, 0.5f, 0.5f}, true},
                                         PrimitiveCase{"Sphere", {0.5f, 0.5f, 0.5f}, true},
                                         PrimitiveCase{"Dome", {0.5f, 0.25f, 0.5f}, true},
                                         PrimitiveCase{"Cylinder", {0.5f, 1.0f, 0.5f}, true},
                                         PrimitiveCase{"LowCylinder", {0.5f, 1.0f, 0.5f}, true},
                                         PrimitiveCase{"Capsule", {0.5f, 1.0f, 0.5f}, true},
                                         PrimitiveCase{"Plane", {5.0f, 0.0f, 5.0f}, false},
                                         PrimitiveCase{"Quad", {0.5f, 0.5f, 0.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The round primitives cast through coarser shapes of the same size: half the triangles or
// fewer, inside the shape's bounds and reaching nearly to them (a six-sided ring spans cos 30
// of a circle).
TEST(MeshTest, RoundPrimitivesCastThroughCoarserShapesOfTheirSize) {
    for (const char* name : {"Sphere", "Cylinder", "Capsule"}) {
        Mesh mesh;
        ASSERT_TRUE(Mesh::Primitive(name, mesh)) << name;
        // Fatal, because the shape is dereferenced on the next line.
        ASSERT_NE(mesh.shadowShape, nullptr) << name;
        const Mesh& shape = *mesh.shadowShape;
        // Index counts stand in for triangle counts: both have three per triangle, so the ratio is
        // the same.
        EXPECT_LE(shape.Triangles().size() * 2, mesh.Triangles().size()) << name;
        const Engine::Rendering::Bounds& outer = mesh.GetBounds();
        const Engine::Rendering::Bounds& inner = shape.GetBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(inner.Max()[axis], outer.Max()[axis] + 1e-5f) << name << ", axis " << axis;
            EXPECT_GE(inner.Min()[axis], outer.Min()[axis] - 1e-5f) << name << ", axis " << axis;
            // cos 30 is about 0.866, so the limit of 0.86 leaves a little room: a radius of 0.5
            // may shrink to 0.43, and a six-sided ring reaches 0.433.
            EXPECT_GE(inner.extents[axis], outer.extents[axis] * 0.86f)
                << name << ", axis " << axis;
        }
    }
    Mesh box;
    ASSERT_TRUE(Mesh::Primitive("Box", box));
    EXPECT_EQ(box.shadowShape, nullptr) << "a box casts as it is";
}

TEST(MeshTest, QuadFacesMinusZWithUvRunningAlongXAndY) {
    const Mesh quad = Mesh::Quad();
    for (size_t v = 0; v < quad.vertices.size(); ++v) {
        EXPECT_EQ(quad.normals[v], Vector3(0, 0, -1));
        // The quad runs from -0.5 to 0.5, so adding a half maps its corners to 0 and 1.
        EXPECT_FLOAT_EQ(quad.uv[v].x, quad.vertices[v].x + 0.5f);
        EXPECT_FLOAT_EQ(quad.uv[v].y, quad.vertices[v].y + 0.5f);
        // The tangent points the way u grows, here along plus X.
        EXPECT_NEAR(quad.tangents[v].x, 1.0f, 1e-5f);
    }
}

TEST(MeshTest, PlaneFacesUpAndCoversTenByTen) {
    const Mesh plane = Mesh::Plane();
    // 11 by 11 vertices make 10 by 10 cells; two triangles each, at three indices, give 600.
    EXPECT_EQ(plane.vertices.size(), 121u);
    EXPECT_EQ(plane.Triangles().size(), 600u);
    for (const Vector3& normal : plane.normals)
        EXPECT_EQ(normal, Vector3(0, 1, 0));
}

TEST(MeshTest, UnknownPrimitiveIsRefusedAndKnownOneBumpsTheVersion) {
    Mesh mesh = Mesh::Quad();
    const auto before = mesh.Version();
    EXPECT_FALSE(Mesh::Primitive("Teapot", mesh));
    // A refusal leaves the mesh as it was: still the quad's four vertices.
    EXPECT_EQ(mesh.vertices.size(), 4u);
    ASSERT_TRUE(Mesh::Primitive("Box", mesh));
    EXPECT_GT(mesh.Version(), before);
    // Six faces with four corners each; corners are not shared, since every face needs its own
    // normal.
    EXPECT_EQ(mesh.vertices.size(), 24u);
}

TEST(MeshTest, BuiltByCodeWithSubMeshesAndRecalculatedNormalsAndBounds) {
    Mesh mesh;
    // Two triangles with no vertex in common, so neither normal is averaged with the other.
    mesh.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 2, 0}, {0, 3, 0}, {1, 2, 0}};
    mesh.uv.assign(6, {0, 0});
    mesh.SetTriangles({0, 1, 2}, 0);
    // The second argument picks the sub-mesh, which is added when it does not exist yet. Indices
    // count from the start of the shared vertices, not from the sub-mesh.
    mesh.SetTriangles({3, 4, 5}, 1);
    EXPECT_EQ(mesh.SubMeshCount(), 2u);
    // The combined list is the sub-meshes one after another, in order.
    EXPECT_EQ(mesh.Triangles(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals[0], Vector3(0, 1, 0));   // cross((0,0,1),(1,0,0))
    EXPECT_EQ(mesh.normals[3], Vector3(0, 0, -1));  // cross((0,1,0),(1,0,0))
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(0, 0, 0));
    // Each axis takes its largest value from a different vertex: y = 3 comes from the fifth, z = 1
    // from the second.
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(1, 3, 1));
    mesh.Clear();
    EXPECT_TRUE(mesh.vertices.empty());
    // A cleared mesh goes back to one sub-mesh, not to none.
    EXPECT_EQ(mesh.SubMeshCount(), 1u);
}

}  // namespace

namespace Engine::Rendering {
namespace {

TEST(FillBoxTest, EmptyAtWeightZeroAndAFullUnitBoxAtOneHundred) {
    Mesh mesh;
    ASSERT_TRUE(Mesh::Primitive("FillBox", mesh));
    ASSERT_EQ(mesh.blendShapes.size(), 1u);
    EXPECT_EQ(mesh.blendShapes[0].name, "Fill");
    const Mesh box = Mesh::Box();
    // Fatal, since the loop below pairs the vertices of both meshes by index.
    ASSERT_EQ(mesh.vertices.size(), box.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        EXPECT_LT(mesh.vertices[i].y, -0.48f);  // pressed onto the floor
        // Weight 100 adds the whole delta, so this sum is the full shape. The unit box spans -0.5
        // to 0.5, so its top corners rise by nearly 1 while x must match exactly.
        const Math::Vector3 full = mesh.vertices[i] + mesh.blendShapes[0].deltaVertices[i];
        EXPECT_NEAR(full.y, box.vertices[i].y, 1e-6f);
        EXPECT_EQ(full.x, box.vertices[i].x);
    }
}

}  // namespace
}  // namespace Engine::Rendering
