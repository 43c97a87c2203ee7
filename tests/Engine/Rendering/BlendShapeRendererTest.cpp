/*
 * Checks that BlendShapeRenderer blends a mesh on the processor and does so only when something
 * changed. The fixture gives a quad one shape that lifts vertex 1 by 2, and the tests set its
 * weight and read the result through BakedMesh. Blending happens on that read, not in the setter,
 * and BakeCount and Version show whether it ran again.
 */
#include "Engine/Rendering/BlendShapeRenderer.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"

using namespace Engine::Rendering;
using Engine::Math::Vector3;

namespace {

class BlendShapeRendererTest : public testing::Test {
protected:
    // One delta per vertex of the quad, all zero but the second. The scene owns the renderer, so
    // the raw pointer is good only while the runtime lives.
    void SetUp() override {
        mesh = std::make_shared<Mesh>(Mesh::Quad());
        BlendShape fill{"Fill", std::vector<Vector3>(4, Vector3{0.0f}), {}};
        fill.deltaVertices[1] = {0.0f, 2.0f, 0.0f};
        mesh->blendShapes.push_back(fill);
        renderer =
            &runtime.ActiveScene().CreateObject("Tank").AttachComponent<BlendShapeRenderer>();
        renderer->sharedMesh = mesh;
    }
    Engine::Core::Runtime runtime;
    std::shared_ptr<Mesh> mesh;  // the game's own, editable
    BlendShapeRenderer* renderer = nullptr;
};

TEST_F(BlendShapeRendererTest, WeightsBlendOnTheProcessorAndClampTo0To100) {
    EXPECT_EQ(renderer->BlendShapeCount(), 1);
    // Half of the lift of 2 is 1, on top of the corner's own 0.5; vertex 0 has a zero delta and
    // stays put.
    renderer->SetBlendShapeWeight(0, 50.0f);
    EXPECT_FLOAT_EQ(renderer->BakedMesh()->vertices[1].y, 0.5f + 1.0f);
    EXPECT_FLOAT_EQ(renderer->BakedMesh()->vertices[0].y, -0.5f);
    renderer->SetBlendShapeWeight(0, 150.0f);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 100.0f);
    EXPECT_FLOAT_EQ(renderer->BakedMesh()->vertices[1].y, 2.5f);
    // The bounds have to follow the blended vertices, not those of the source.
    EXPECT_FLOAT_EQ(renderer->BakedMesh()->GetBounds().Max().y, 2.5f);
    renderer->SetBlendShapeWeight(0, -5.0f);
    EXPECT_FLOAT_EQ(renderer->BakedMesh()->vertices[1].y, 0.5f);
    renderer->SetBlendShapeWeight(3, 10.0f);  // no such shape
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(3), 0.0f);
    EXPECT_FLOAT_EQ(renderer->sharedMesh->vertices[1].y, 0.5f);  // the source is untouched
}

TEST_F(BlendShapeRendererTest, StillWeightsAreNotBlendedAgain) {
    renderer->SetBlendShapeWeight(0, 30.0f);
    const auto version = renderer->BakedMesh()->Version();
    renderer->BakedMesh();
    // Setting the weight it already has must not count as a change.
    renderer->SetBlendShapeWeight(0, 30.0f);
    renderer->BakedMesh();
    EXPECT_EQ(renderer->BakeCount(), 1);
    EXPECT_EQ(renderer->BakedMesh()->Version(), version);
    renderer->SetBlendShapeWeight(0, 31.0f);
    EXPECT_GT(renderer->BakedMesh()->Version(), version);
    EXPECT_EQ(renderer->BakeCount(), 2);
    mesh->MarkChanged();  // an edited source is blended again
    renderer->BakedMesh();
    EXPECT_EQ(renderer->BakeCount(), 3);
}

}  // namespace
