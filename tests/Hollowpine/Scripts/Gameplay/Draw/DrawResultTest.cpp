/*
 * Builds ribbon meshes from a fixed six-point stroke and checks that the mesh source and the
 * collider both get them. Tests set the template on the result first and then call Create, for the
 * whole stroke or for a range of it; without a template, Create gives back an empty result.
 * Repeated builds share one collider, whichever kind of build came first.
 */
#include "Hollowpine/Scripts/Gameplay/Draw/DrawResult.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/MeshSource.h"
#include "Hollowpine/Scripts/Data/DrawMeshTemplateData.h"

namespace Hollowpine::Scripts::Gameplay::Draw {
namespace {

using Engine::Math::Vector3;

// The smallest concrete result: nothing of its own.
class Plain : public DrawResult {};

class DrawResultTest : public ::testing::Test {
protected:
    // The object starts with a mesh source and a renderer but no collider, so a collider found
    // later was added by Create.
    void SetUp() override {
        Engine::Core::Object& object = runtime.ActiveScene().CreateObject("Drawn");
        filter = &object.AttachComponent<Engine::Rendering::MeshSource>();
        renderer = &object.AttachComponent<Engine::Rendering::MeshRenderer>();
        result = &object.AttachComponent<Plain>();
        std::vector<Vector3> points;
        // The points run from x = 10 to 20 in steps of 2. Pivoting on the first one moves them to
        // 0, 2, 4 and so on, with y and z at 0.
        for (int i = 0; i < 6; ++i)
            points.push_back({static_cast<float>(10 + 2 * i), 5, -1});
        Helpers::PointsToMeshOptions options;
        options.PivotPosition = points.front();
        stroke = Data::DrawMeshTemplateData::Create(points, options);
    }
    // Returns the whole list so that a second, stacked collider would be noticed.
    std::vector<Engine::Physics::MeshCollider*> Colliders() const {
        std::vector<Engine::Physics::MeshCollider*> found;
        result->GetObject().FindComponents(found);
        return found;
    }
    Engine::Core::Runtime runtime;
    Engine::Rendering::MeshSource* filter = nullptr;
    Engine::Rendering::MeshRenderer* renderer = nullptr;
    Plain* result = nullptr;
    std::shared_ptr<const Data::DrawMeshTemplateData> stroke;
};

// The empty result must also leave the object untouched: no mesh is assigned and no collider is
// added.
TEST_F(DrawResultTest, WithoutATemplateThereIsNothingToBuild) {
    const Helpers::PointsToMeshResult built = result->Create();
    EXPECT_FALSE(built.Mesh);
    EXPECT_TRUE(built.Points.empty());
    EXPECT_FALSE(filter->mesh);
    EXPECT_TRUE(Colliders().empty());
}

TEST_F(DrawResultTest, TheRibbonIsShownAndCollidesAndARangeRebuildsItInPlace) {
    result->templateData = stroke;
    const Helpers::PointsToMeshResult whole = result->Create();
    ASSERT_TRUE(whole.Mesh);
    EXPECT_EQ(whole.Points.size(), 6u);
    EXPECT_EQ(whole.Points.front(), Vector3(0, 0, 0));
    EXPECT_EQ(filter->mesh, whole.Mesh);
    ASSERT_EQ(Colliders().size(), 1u);
    EXPECT_EQ(Colliders()[0]->sharedMesh, whole.Mesh);

    // Both ends of the range are included: points 2 and 3, at x = 14 and 16, become 4 and 6. The
    // pivot stays the first point of the whole stroke, so a part keeps its place within it.
    const Helpers::PointsToMeshResult part = result->Create(2, 3);
    EXPECT_EQ(part.Points, (std::vector<Vector3>{{4, 0, 0}, {6, 0, 0}}));
    // Two points at 8 vertices each.
    EXPECT_EQ(part.Mesh->vertices.size(), 16u);
    EXPECT_EQ(filter->mesh, part.Mesh);
    ASSERT_EQ(Colliders().size(), 1u);  // the same collider, given the new mesh
    EXPECT_EQ(Colliders()[0]->sharedMesh, part.Mesh);

    result->Create();
    EXPECT_EQ(Colliders().size(), 1u);  // building again does not stack colliders
}

TEST_F(DrawResultTest, ARangeBeforeTheWholeStillGetsItsCollider) {
    result->templateData = stroke;
    // The collider must not depend on a full build having run before; here the first build is a
    // range.
    const Helpers::PointsToMeshResult part = result->Create(0, 1);
    ASSERT_EQ(Colliders().size(), 1u);
    EXPECT_EQ(Colliders()[0]->sharedMesh, part.Mesh);
}

TEST_F(DrawResultTest, TheMaterialGoesToTheRenderer) {
    auto material = std::make_shared<const Engine::Rendering::Material>();
    result->SetResultMaterial(material);
    // Compares pointers: the renderer holds the very material it was given, not a copy.
    EXPECT_EQ(renderer->SharedMaterial(), material);
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay::Draw
