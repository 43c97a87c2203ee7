#pragma once
// The particle server: after OnAfterFrame it advances every enabled particle system, tests
// their particles against the physics world when there is one, and reports the hits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Core/Service.h"

namespace Engine::Particles {

class ParticleSystem;

class ParticleWorld : public Core::Service {
public:
    ParticleWorld();
    ~ParticleWorld() override;
    ParticleWorld(const ParticleWorld&) = delete;
    ParticleWorld& operator=(const ParticleWorld&) = delete;

    void Simulate(float deltaTime) override;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    size_t SystemCount() const { return _systems.size(); }

private:
    std::vector<ParticleSystem*> _systems;
    std::uint32_t _nextSeed = 0x9E3779B9u;
    bool _iterating = false;
    bool _holes = false;
};

}  // namespace Engine::Particles
