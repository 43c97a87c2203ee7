#pragma once
// An emitter of simple particles: a rate over time and bursts, from a cone (along the
// object's +z) or a sphere, with a start speed, size, colour and lifetime, under scaled
// gravity, in the object's local space or the world. The buffer holds `maxParticles` and is
// sized when the system joins the particle world, so frames allocate nothing.
// With collisions on, each particle's move is tested against the solid colliders on
// `collisionLayerMask`; a struck object's components get OnParticleHit(system object)
// once per frame, and then read the hits of that frame with GetCollisionEvents.
// A one-shot with stopAction Disable hides its object once its last particle dies, so a pooled
// effect plays again each time its copy is handed out (shown) anew.
// The renderer draws the live particles as soft round dots facing the camera.
#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/Enum.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Particles/Particle.h"
#include "Engine/Particles/ParticleHitPoint.h"
#include "Engine/Rendering/BillboardSource.h"

namespace Engine::Physics {
class PhysicsWorld;
}

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}  // namespace Engine::Data

namespace Engine::Particles {

class ParticleWorld;

enum class ParticleShape { Cone, Sphere };
ENGINE_ENUM(ParticleShape, Cone, Sphere)
enum class ParticleSimulationSpace { Local, World };
ENGINE_ENUM(ParticleSimulationSpace, Local, World)
enum class ParticleStopAction { None, Disable };
ENGINE_ENUM(ParticleStopAction, None, Disable)

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 30;
    int cycles = 1;
    float repeatInterval = 0.01f;

    static void Declare(Data::TypeDeclaration<ParticleBurst>& type);
};

class ParticleSystem : public Core::Component, public Rendering::BillboardSource {
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnCreate = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Math::Vector4 startColor{1.0f};
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // degrees from the axis at the cone's rim
    float shapeRadius = 1.0f;
    bool collisionEnabled = false;
    std::uint32_t collisionLayerMask = 0xFFFFFFFFu;
    float collisionBounce = 0.0f;        // share of the speed kept, reflected, on a hit
    float collisionLifetimeLoss = 1.0f;  // share of the lifetime lost on a hit; 1 = dies
    std::uint32_t randomSeed = 0;        // 0: a seed of its own
    ParticleStopAction stopAction = ParticleStopAction::None;

    static void Declare(Data::TypeDeclaration<ParticleSystem>& type);

    // Starts (or restarts, once stopped) emitting.
    void Play();
    // Emission ends; live particles fly on until they die. With `clear`, they go at once.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    // Emitting, or a finished one-shot whose particles still live. Stop ends it at once.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    // Seconds into the current cycle.
    float Time() const { return _time; }

    std::span<const Particle> Particles() const { return _particles; }
    size_t ParticleCount() const { return _particles.size(); }

    // This frame's hits on `struck`, appended to `out` after clearing it; returns how many.
    int GetCollisionEvents(const Core::Object& struck, std::vector<ParticleHitPoint>& out) const;

    void OnPrepare() override;
    void OnEnable() override;
    void OnDisable() override;

    // One billboard per live particle, at its world position, size and colour.
    void CollectBillboards(std::vector<Rendering::Billboard>& out) const override;
    // 32 x 32, opaque in the middle, fading to clear at the rim.
    const std::shared_ptr<const Rendering::Texture>& BillboardTexture() const override;

private:
    friend class ParticleWorld;

    struct Hit {
        const Core::Object* struck;
        ParticleHitPoint event;
    };

    void Reserve();
    void EmitOne(const Math::Matrix4& toWorld);
    void Advance(float deltaTime, const Math::Vector3& gravity,
                 const Physics::PhysicsWorld* physics);
    void Move(float deltaTime, const Math::Vector3& gravity, const Math::Matrix4& toWorld,
              const Physics::PhysicsWorld* physics);
    void DeliverHits();
    float Random01();

    ParticleWorld* _world = nullptr;
    std::vector<Particle> _particles;
    std::vector<Hit> _hits;
    std::vector<const Core::Object*> _struck;
    std::vector<int> _burstCycles;
    size_t _capacity = 0;  // maxParticles as last sized for
    float _time = 0.0f;
    float _emissionDebt = 0.0f;
    std::uint32_t _random = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _warned = false;
};

}  // namespace Engine::Particles
