/*
 * Checks the mesh that a platform tool builds along a path, with the top, the underside and the
 * side walls as three sub-meshes, and the holder object and materials that display it. Each path
 * vertex gives a group of 8 mesh vertices, and triangles join a group to the next one, or the last
 * to the first on a closed path. Make sets up a path and a creator; tests read GeneratedMesh and
 * MeshHolder, or change the spline or the fields and rebuild through UpdatePath or TriggerUpdate.
 */
#include "Hollowpine/Scripts/PathCreation/PlatformMeshCreator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Math/ExpectNear.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/MeshSource.h"
#include "Hollowpine/Scripts/PathCreation/PathFixture.h"

namespace Hollowpine::Scripts::PathCreation {
namespace {

using Engine::Math::ExpectNear;
using Engine::Math::Vector2;
using Engine::Math::Vector3;
using Engine::Rendering::Material;
using Engine::Rendering::Mesh;
using Indices = std::vector<std::uint32_t>;

class PlatformMeshCreatorTest : public Testing::PathFixture {
protected:
    // A platform along a path of three vertices, (0, 0, 0) to (2, 0, 0) a unit apart.
    PlatformMeshCreator& Make(const bool closed = false, const float width = 0.4f) {
        spline = &MakePath(closed ? std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {1, 0, 1.5f}}
                                  : std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}},
                           closed);
        if (closed) {  // three given vertices, not a sampled curve
            spline->autoHandles = false;
            // Nine points describe three segments: an anchor is followed by two control points
            // lying on its segment's two ends, which keeps the sides straight.
            spline->points = {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0},
                              {1, 0, 2}, {1, 0, 2}, {1, 0, 2}, {0, 0, 0}};
            // The longest side is about 2.24 long, well short of 10, so no vertices are added
            // between the corners.
            spline->vertexSpacing = 10.0f;
            spline->UpdatePath();
        }
        Engine::Core::Scene::Batch batch(scene);
        Engine::Core::Object& parent = scene.CreateObject("Level");
        parent.GetTransform().SetPosition({5, 5, 5});
        auto& creator = scene.CreateObject("Platform", &parent.GetTransform())
                            .AttachComponent<PlatformMeshCreator>();
        creator.pathSpline = spline;
        creator.platformWidth = width;
        creator.thickness = 0.15f;
        return creator;
    }
    // Cross product of the two edges leaving the triangle's first corner. Its direction tells the
    // winding; it is not normalised, so use it for its sign against a normal and not for its
    // length. A triangle without area gives zero.
    static Vector3 FaceNormal(const Mesh& mesh, const Indices& list, const size_t first) {
        const Vector3& a = mesh.vertices[list[first]];
        return glm::cross(mesh.vertices[list[first + 1]] - a, mesh.vertices[list[first + 2]] - a);
    }

    // Null until Make or the test itself sets it, so read it only after that.
    Engine::Paths::PathSpline* spline = nullptr;
};

TEST_F(PlatformMeshCreatorTest, AnOpenThreeVertexPathMakes24VerticesAndTrianglesUpToTheLastGroup) {
    const PlatformMeshCreator& creator = Make();
    ASSERT_EQ(spline->Path().NumPoints(), 3u);
    const Mesh& mesh = *creator.GeneratedMesh();
    EXPECT_EQ(mesh.vertices.size(), 24u);
    EXPECT_EQ(mesh.uv.size(), 24u);
    EXPECT_EQ(mesh.normals.size(), 24u);
    ASSERT_EQ(mesh.SubMeshCount(), 3u);
    // Group i starts at vertex 8i, with the top's left and right edges at offsets 0 and 1. Three
    // groups on an open path have 2 joins of two triangles each, hence 12 indices, and the second
    // join is the first with 8 added.
    EXPECT_EQ(mesh.subMeshes[0], (Indices{0, 8, 1, 1, 8, 9, 8, 16, 9, 9, 16, 17}));
    // The underside uses offsets 2 and 3 and winds the opposite way, so that it faces down.
    EXPECT_EQ(mesh.subMeshes[1], (Indices{11, 10, 3, 3, 10, 2, 19, 18, 11, 11, 18, 10}));
    // Two walls of two triangles over 2 joins make 24 indices. Walls use offsets 4 to 7, so the
    // second join opens with 8 + 4 = 12.
    EXPECT_EQ(mesh.subMeshes[2].size(), 24u);
    EXPECT_EQ(mesh.subMeshes[2][12], 12u);  // the second group's walls start at its own vertices
}

TEST_F(PlatformMeshCreatorTest, AClosedLoopWrapsItsLastGroupsTrianglesToTheFirst) {
    const PlatformMeshCreator& creator = Make(true);
    ASSERT_EQ(spline->Path().NumPoints(), 3u);
    ASSERT_TRUE(spline->Path().IsClosedLoop());
    const Mesh& mesh = *creator.GeneratedMesh();
    EXPECT_EQ(mesh.vertices.size(), 24u);
    const Indices& top = mesh.subMeshes[0];
    const Indices& underside = mesh.subMeshes[1];
    const Indices& sides = mesh.subMeshes[2];
    // A closed path has a third join: 3 x 6 indices for the top and for the underside, 3 x 12 for
    // the two walls.
    ASSERT_EQ(top.size(), 18u);
    ASSERT_EQ(underside.size(), 18u);
    ASSERT_EQ(sides.size(), 36u);
    // The last join starts at group 2, vertex 16. The usual pattern would give 16, 24, 17, 17, 24,
    // 25; taken modulo the 24 vertices it becomes 16, 0, 17, 17, 0, 1.
    EXPECT_EQ(Indices(top.begin() + 12, top.end()), (Indices{16, 0, 17, 17, 0, 1}));
    EXPECT_EQ(Indices(underside.begin() + 12, underside.end()), (Indices{3, 2, 19, 19, 2, 18}));
    EXPECT_EQ(Indices(sides.begin() + 24, sides.end()),
              (Indices{20, 22, 6, 4, 20, 6, 21, 7, 23, 5, 7, 21}));
}

TEST_F(PlatformMeshCreatorTest, EdgesLieTheHalfWidthEitherSideAndEverySurfaceFacesOut) {
    const Mesh& mesh = *Make().GeneratedMesh();
    // Along +x the path's right is -z: the left edge is at +z, the underside 0.15 lower.
    ExpectNear({1, 0, 0.4f}, mesh.vertices[8]);
    ExpectNear({1, 0, -0.4f}, mesh.vertices[9]);
    ExpectNear({1, -0.15f, 0.4f}, mesh.vertices[10]);
    ExpectNear({1, -0.15f, -0.4f}, mesh.vertices[11]);
    // Offsets 4 to 7 repeat the positions of 0 to 3. The walls need vertices of their own because
    // their normals differ from those of the top and underside at the same corners.
    for (int k = 0; k < 4; ++k)
        ExpectNear(mesh.vertices[8 + k], mesh.vertices[12 + k]);
    // Listed by offset within a group: the top pair, the underside pair, then left and right wall
    // in turn.
    const Vector3 normals[8] = {{0, 1, 0}, {0, 1, 0},  {0, -1, 0}, {0, -1, 0},
                                {0, 0, 1}, {0, 0, -1}, {0, 0, 1},  {0, 0, -1}};
    for (int k = 0; k < 8; ++k)
        ExpectNear(normals[k], mesh.normals[8 + k]);
    // Across the top, u goes from 0 at the left edge to 1 at the right, and v is the share of the
    // path covered: the second of three groups is halfway, at 0.5, and the last is at 1.
    EXPECT_EQ(mesh.uv[8], (Vector2{0, 0.5f}));
    EXPECT_EQ(mesh.uv[17], (Vector2{1, 1}));
    EXPECT_EQ(mesh.uv[10], (Vector2{0, 0}));

    // Front faces wind so that cross(b - a, c - a) points out of them.
    for (size_t sub = 0; sub < 3; ++sub) {
        const Indices& list = mesh.subMeshes[sub];
        for (size_t first = 0; first < list.size(); first += 3) {
            SCOPED_TRACE(testing::Message() << "sub-mesh " << sub << " triangle " << first / 3);
            // One corner's normal is enough here, since on this straight path the corners of a
            // face share the same normal.
            const Vector3 outward = mesh.normals[list[first]];
            EXPECT_GT(glm::dot(FaceNormal(mesh, list, first), outward), 0.0f);
        }
    }
    EXPECT_NEAR(mesh.GetBounds().Size().y, 0.15f, 1e-5f);
}

TEST_F(PlatformMeshCreatorTest, ANegativeWidthBuildsTheSamePlatform) {
    const std::vector<Vector3> positive = Make(false, 0.4f).GeneratedMesh()->vertices;
    // The sign must be dropped: if it were kept, left and right would swap and the same indices
    // would wind the faces inward.
    const std::vector<Vector3> negative = Make(false, -0.4f).GeneratedMesh()->vertices;
    ASSERT_EQ(positive.size(), negative.size());
    for (size_t i = 0; i < positive.size(); ++i)
        ExpectNear(positive[i], negative[i]);
}

TEST_F(PlatformMeshCreatorTest, OnASlopeTheTopFollowsTheNormalsOrLiesFlatAtFullWidth) {
    spline = &MakePath({{0, 0, 0}, {4, 3, 0}}, false, Engine::Paths::PathSpace::XYZ);
    struct Case {
        bool flatten;
        Vector3 topNormal;
    };
    // The path climbs 3 over 4, so its direction is (0.8, 0.6, 0) and the upward normal at right
    // angles to it is (-0.6, 0.8, 0).
    const Case cases[] = {{false, {-0.6f, 0.8f, 0}}, {true, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flatten ? "flattened" : "along the normals");
        PlatformMeshCreator* creator = nullptr;
        {
            Engine::Core::Scene::Batch batch(scene);
            // Width and thickness keep their defaults, which the checks below expect to be 0.4 and
            // 0.15.
            creator = &scene.CreateObject("Ramp").AttachComponent<PlatformMeshCreator>();
            creator->pathSpline = spline;
            creator->flattenSurface = c.flatten;
        }
        const Mesh& mesh = *creator->GeneratedMesh();
        ExpectNear(c.topNormal, mesh.normals[0]);
        ExpectNear({0, 0, 0.4f}, mesh.vertices[0]);
        EXPECT_NEAR(glm::length(mesh.vertices[1] - mesh.vertices[0]), 0.8f, 1e-5f);
        // The underside is dropped along the top's normal, not always straight down. On the
        // unflattened slope 0.15 times the normal is (-0.09, 0.12, 0), which puts vertex 2 at
        // (0.09, -0.12, 0.4).
        ExpectNear(mesh.vertices[0] - 0.15f * c.topNormal, mesh.vertices[2]);
    }
}

TEST_F(PlatformMeshCreatorTest, TheHolderSitsBesideTheToolAtTheOriginAndIsReused) {
    PlatformMeshCreator& creator = Make();
    Engine::Core::Object* holder = creator.MeshHolder();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->Name(), "Platform Mesh Holder");
    EXPECT_EQ(holder->GetTransform().Parent(), creator.GetTransform().Parent());
    // The vertices carry the path's own positions, so the holder must add no shift, although its
    // parent stands at (5, 5, 5).
    ExpectNear({0, 0, 0}, holder->GetTransform().Position());
    EXPECT_EQ(holder->GetTransform().Rotation(), Engine::Math::Identity);
    const auto* filter = holder->FindComponent<Engine::Rendering::MeshSource>();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->mesh.get(), creator.GeneratedMesh());
    EXPECT_TRUE(holder->FindComponent<Engine::Rendering::MeshRenderer>());

    const Mesh* mesh = creator.GeneratedMesh();
    // A rebuild refills the same mesh object, so the pointer cannot show that the contents
    // changed; the version does.
    const auto version = mesh->Version();
    spline->points = {{0, 0, 0}, {4, 0, 0}};
    spline->UpdatePath();
    EXPECT_EQ(creator.MeshHolder(), holder);
    EXPECT_EQ(creator.GeneratedMesh(), mesh);
    EXPECT_GT(mesh->Version(), version);
    // A path of 4 units has 5 vertices, each giving 8.
    EXPECT_EQ(mesh->vertices.size(), 40u);
}

TEST_F(PlatformMeshCreatorTest, BothMaterialsGoOnTheRendererWithTheTopsTiling) {
    auto road = std::make_shared<Material>();
    road->color = {0.2f, 0.2f, 0.2f, 1.0f};
    auto underside = std::make_shared<Material>();
    PlatformMeshCreator& creator = Make();
    creator.roadMaterial = road;
    creator.undersideMaterial = underside;
    creator.textureTiling = 6.0f;
    // The creator was already built once inside Make, before these fields were set, so it takes
    // another update to apply them.
    creator.TriggerUpdate();
    auto& renderer = *creator.MeshHolder()->FindComponent<Engine::Rendering::MeshRenderer>();
    // One material for each sub-mesh; the underside's material also covers the walls.
    ASSERT_EQ(renderer.MaterialCount(), 3u);
    EXPECT_EQ(renderer.SharedMaterial(1), underside);
    EXPECT_EQ(renderer.SharedMaterial(2), underside);
    EXPECT_EQ(renderer.SharedMaterial(0)->color, road->color);
    // Slot 0 has the road's colour but its own tiling, so it must be a copy: writing the tiling to
    // the shared asset would change everything else that uses it.
    EXPECT_EQ(renderer.SharedMaterial(0)->mainTextureScale, (Vector2{1, 6}));
    EXPECT_EQ(road->mainTextureScale, (Vector2{1, 1}));  // the asset itself is left alone

    // With one of them missing the materials stay as they were; the mesh is still rebuilt.
    creator.undersideMaterial = nullptr;
    // Changed together with the missing material, so a tiling that still reads 6 shows that the
    // whole material step was passed over.
    creator.textureTiling = 2.0f;
    spline->points = {{0, 0, 0}, {4, 0, 0}};
    spline->UpdatePath();
    EXPECT_EQ(renderer.SharedMaterial(1), underside);
    EXPECT_EQ(renderer.SharedMaterial(0)->mainTextureScale, (Vector2{1, 6}));
    EXPECT_EQ(creator.GeneratedMesh()->vertices.size(), 40u);
}

TEST_F(PlatformMeshCreatorTest, WithoutAPathNothingIsBuilt) {
    PlatformMeshCreator* creator = nullptr;
    {
        Engine::Core::Scene::Batch batch(scene);
        creator = &scene.CreateObject("Platform").AttachComponent<PlatformMeshCreator>();
    }
    creator->TriggerUpdate();
    EXPECT_EQ(creator->MeshHolder(), nullptr);
    EXPECT_EQ(creator->GeneratedMesh(), nullptr);
    // Searches the scene too, since a holder that was created but not kept by the creator would
    // not show up in MeshHolder().
    EXPECT_EQ(scene.Find(PlatformMeshCreator::kHolderName), nullptr);
}

}  // namespace
}  // namespace Hollowpine::Scripts::PathCreation
