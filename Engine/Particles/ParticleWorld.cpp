/*
 * Keeps the list of enabled particle systems and steps each one per frame, hits included. Hooks
 * can add or remove systems during the loop, so removal then only blanks the slot, and Simulate
 * compacts the list afterwards.
 */
#include "Engine/Particles/ParticleWorld.h"

#include <algorithm>

#include "Engine/Core/Runtime.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine::Particles {

ParticleWorld::ParticleWorld() {
    _systems.reserve(64);
}

ParticleWorld::~ParticleWorld() {
    for (ParticleSystem* system : _systems) {
        // Cleared so a system that outlives the world does not call Remove on it.
        if (system) system->_world = nullptr;
    }
}

void ParticleWorld::Add(ParticleSystem& system) {
    if (system._world == this) return;
    system._world = this;
    // A system keeps its random state when it joins again, so its sequence continues. Zero is
    // replaced because xorshift would stay there.
    if (system._random == 0) {
        system._random = system.randomSeed != 0 ? system.randomSeed : _nextSeed;
        _nextSeed = _nextSeed * 1664525u + 1013904223u;
        if (system._random == 0) system._random = 1;
    }
    _systems.push_back(&system);
}

void ParticleWorld::Remove(ParticleSystem& system) {
    if (system._world != this) return;
    system._world = nullptr;
    auto it = std::find(_systems.begin(), _systems.end(), &system);
    if (_iterating) {
        *it = nullptr;  // hooks of this frame's hits may switch systems off
        _holes = true;
    } else {
        _systems.erase(it);
    }
}

void ParticleWorld::Simulate(float deltaTime) {
    // A paused frame leaves the hits of the last one in place.
    if (deltaTime <= 0.0f) return;
    const Physics::PhysicsWorld* physics =
        Core::Runtime::Exists() ? Core::Runtime::Instance().GetService<Physics::PhysicsWorld>()
                                : nullptr;
    const Math::Vector3 gravity = physics ? physics->Gravity() : Math::Vector3{0.0f, -9.81f, 0.0f};
    _iterating = true;
    // Systems enabled by a hook join at the end and run from the next frame.
    const size_t count = _systems.size();
    for (size_t i = 0; i < count; ++i) {
        if (ParticleSystem* system = _systems[i]) {
            system->Advance(deltaTime, gravity, physics);
            // The slot is read again because Advance may have disabled the system and blanked it.
            if (_systems[i]) system->DeliverHits();
        }
    }
    _iterating = false;
    if (_holes) {
        _systems.erase(std::remove(_systems.begin(), _systems.end(), nullptr), _systems.end());
        _holes = false;
    }
}

}  // namespace Engine::Particles
