#pragma once
// For the dirt and paint surface tests: a runtime with physics and particles, pictures made in
// code (every pixel its own colour, so a test can tell which picture a pixel came from), a
// surface body with a mesh collider that reports texture coordinates, and a straight jet.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/MeshSource.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/Texture.h"

namespace Brightyard::Testing {

using Engine::Math::Rgba8;

// A picture whose pixel (x, y) holds (x, y, `blue`): tells pictures and positions apart.
inline std::shared_ptr<Engine::Rendering::Texture> Picture(const int width, const int height,
                                                           const std::uint8_t blue) {
    auto texture = std::make_shared<Engine::Rendering::Texture>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            texture->SetPixel32(x, y,
                                {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), blue});
    }
    texture->Apply();
    return texture;
}

// The pixels of `colors` (width wide) for which `test(x, y)` holds.
inline int CountWhere(const std::vector<Rgba8>& colors, const int width,
                      const std::function<bool(int x, int y, const Rgba8&)>& test) {
    int count = 0;
    for (size_t i = 0; i < colors.size(); ++i) {
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        count += test(x, y, colors[i]) ? 1 : 0;
    }
    return count;
}

class SurfaceFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // A `primitive` body of `size` at `at`, drawn with a shared material and carrying a mesh
    // collider of the same mesh; the surface component is added by `add` before its OnCreate.
    template <class Surface, class Configure>
    Surface& MakeSurface(const char* primitive, const Engine::Math::Vector3& at,
                         const Engine::Math::Vector3& size, Configure configure) {
        Engine::Core::Object& body = scene.CreateObject("Body");
        body.GetTransform().SetPosition(at);
        body.GetTransform().SetLocalScale(size);
        Engine::Core::Scene::Batch batch(scene);  // fields are set before OnCreate, as in a load
        const auto mesh = Engine::Rendering::Primitives::Shared(primitive);
        body.AttachComponent<Engine::Rendering::MeshSource>().mesh = mesh;
        renderer = &body.AttachComponent<Engine::Rendering::MeshRenderer>();
        renderer->SetSharedMaterial(sharedMaterial);
        body.AttachComponent<Engine::Physics::MeshCollider>().sharedMesh =
            std::const_pointer_cast<Engine::Rendering::Mesh>(mesh);
        auto& surface = body.AttachComponent<Surface>();
        configure(surface);
        return surface;
    }

    // A jet at `at` shooting every particle straight along +z in world space (moving the jet
    // leaves particles in flight where they are), emitting only when asked.
    Engine::Particles::ParticleSystem& MakeJet(const Engine::Math::Vector3& at) {
        Engine::Core::Object& object = scene.CreateObject("Jet");
        object.GetTransform().SetPosition(at);
        auto& jet = object.AttachComponent<Engine::Particles::ParticleSystem>();
        jet.rateOverTime = 0.0f;
        jet.shapeAngle = 0.0f;
        jet.shapeRadius = 0.0f;
        jet.startSpeed = 30.0f;
        jet.startLifetime = 2.0f;
        jet.maxParticles = 100;
        jet.simulationSpace = Engine::Particles::ParticleSimulationSpace::World;
        jet.collisionEnabled = true;
        return jet;
    }

    // Frames until the jet has no particle in flight (each strikes and dies).
    void UntilLanded(const Engine::Particles::ParticleSystem& jet) {
        for (int i = 0; i < 120 && jet.ParticleCount() > 0; ++i)
            Frames(1);
        ASSERT_EQ(jet.ParticleCount(), 0u);
    }

    void Frames(const int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(kFrame);
    }

    Engine::Core::Runtime runtime;
    Engine::Physics::PhysicsWorld& physics =
        runtime.AddService(std::make_unique<Engine::Physics::PhysicsWorld>());
    Engine::Particles::ParticleWorld& particles =
        runtime.AddService(std::make_unique<Engine::Particles::ParticleWorld>());
    Engine::Core::Scene& scene = runtime.ActiveScene();
    std::shared_ptr<const Engine::Rendering::Material> sharedMaterial =
        std::make_shared<Engine::Rendering::Material>();
    Engine::Rendering::MeshRenderer* renderer = nullptr;
};

}  // namespace Brightyard::Testing
