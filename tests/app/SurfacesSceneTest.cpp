// The example scene of the dirt and paint surfaces, run headless as shipped: the water jet
// washes the car body where it lands and the spray paints the wall where it lands.
#include <gtest/gtest.h>

#include <memory>

#include "Brightyard/Gameplay/CleaningObject.h"
#include "Brightyard/Gameplay/PaintingObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::App {
namespace {

using Engine::Math::Vector2;
using Engine::Math::Vector3;

class SurfacesSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.AddService(std::make_unique<Engine::Physics::PhysicsWorld>());
        runtime.AddService(std::make_unique<Engine::Particles::ParticleWorld>());
        Engine::Data::SceneFiles::Install(runtime.Scenes());
        ASSERT_TRUE(runtime.OpenSceneNow("Surfaces"));
    }
    template <class T>
    T& On(const char* path) {
        Engine::Core::Transform* found = nullptr;
        const std::string text(path);
        const size_t slash = text.find('/');
        if (Engine::Core::Object* root = runtime.ActiveScene().Find(text.substr(0, slash)))
            found = root->GetTransform().Find(text.substr(slash + 1));
        EXPECT_TRUE(found) << path;
        return *found->GetObject().FindComponent<T>();
    }
    // Where the axis of the jet on `path` meets a collider, as a texture coordinate.
    Vector2 Landing(const char* path) {
        const Engine::Core::Transform& jet = runtime.ActiveScene().Find(path)->GetTransform();
        Engine::Physics::RayHit hit;
        EXPECT_TRUE(Engine::Physics::Physics::Raycast(jet.Position(), jet.Forward(), hit, 20.0f))
            << path;
        return hit.textureCoord;
    }
    void Seconds(const float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
            runtime.Frame(1.0f / 60.0f);
    }

    Engine::Platform::LogCapture log;
    Engine::Core::Runtime runtime;
};

TEST_F(SurfacesSceneTest, TheJetWashesTheCarAndTheSprayPaintsTheWallWhereTheyLand) {
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, Engine::Platform::LogLevel::Error) << line.text;
    auto& car = On<Gameplay::CleaningObject>("Car/Body");
    auto& wall = On<Gameplay::PaintingObject>("Wall/Face");
    ASSERT_TRUE(car.CurrentTexture());
    ASSERT_TRUE(wall.CurrentTexture());
    EXPECT_EQ(car.GetCurrentColors32(), car.dirtyTexture->GetPixels32());
    EXPECT_EQ(wall.GetCurrentColors32(), wall.dirtyTexture->GetPixels32());
    Seconds(0.1f);  // a physics step has taken the colliders up
    const Vector2 washedAt = Landing("WaterGun");
    const Vector2 paintedAt = Landing("Sprayer");
    Seconds(2.0f);

    const int carSize = car.CurrentTexture()->Width();
    const int x = static_cast<int>(washedAt.x * static_cast<float>(carSize));
    const int y = static_cast<int>(washedAt.y * static_cast<float>(carSize));
    EXPECT_TRUE(car.CleanInfoAt(x, y).isCleaned);
    const auto colors = car.GetCurrentColors32();
    const auto& clean = car.cleanTexture->GetPixels32();
    const auto& dirty = car.dirtyTexture->GetPixels32();
    int washed = 0;
    for (size_t i = 0; i < colors.size(); ++i) {
        if (colors[i] == dirty[i]) continue;
        EXPECT_EQ(colors[i], clean[i]) << i;  // a changed pixel shows the clean picture
        ++washed;
    }
    // Part of the body, not all: the faces the jet cannot reach stay dirty.
    EXPECT_GT(washed, 5000);
    EXPECT_LT(washed, static_cast<int>(colors.size()) / 2);

    const int wallWidth = wall.CurrentTexture()->Width();
    const int wallHeight = wall.CurrentTexture()->Height();
    EXPECT_TRUE(wall.PaintInfoAt(static_cast<int>(paintedAt.x * static_cast<float>(wallWidth)),
                                 static_cast<int>(paintedAt.y * static_cast<float>(wallHeight)))
                    .isPainted);
    EXPECT_FALSE(wall.PaintInfoAt(5, wallHeight - 5).isPainted);  // the far corner, untouched
}

}  // namespace
}  // namespace Brightyard::App
