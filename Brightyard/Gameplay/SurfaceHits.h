#pragma once
// How a dirt or paint surface reads the jet's particle hits: the jet is the first particle
// system that struck it, held from then on, and each hit point becomes a texture coordinate
// through a line test that must reach the surface's own collider.
#include <algorithm>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Particles/ParticleHitPoint.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"

namespace Brightyard::Gameplay {

// The held jet, taking `striker`'s system when none is held yet (a destroyed one counts as
// none). Null when `striker` is not the held jet: that jet's own call reads its hits, and a
// second jet's hits are not this surface's to read.
inline Engine::Particles::ParticleSystem* HoldJet(
    Engine::Core::Ref<Engine::Particles::ParticleSystem>& held, const Engine::Core::Object& striker,
    std::vector<Engine::Particles::ParticleHitPoint>& events) {
    if (!held) {
        held = striker.FindComponent<Engine::Particles::ParticleSystem>();
        // Room for every particle of the jet, so later frames never grow the buffer.
        if (held) events.reserve(static_cast<size_t>(std::max(held->maxParticles, 0)));
    }
    if (!held || &held->GetObject() != &striker) return nullptr;
    return held.Get();
}

// Runs `brush(textureCoord)` for each of this frame's hits of `jet` on `surface`, in order,
// whose line from the hit point to `lineEnd(point)` meets one of `surface`'s own colliders
// first (another collider's coordinate belongs to another picture). Returns whether any run
// changed a pixel.
template <class LineEnd, class Brush>
bool BrushParticleHits(const Engine::Particles::ParticleSystem& jet,
                       const Engine::Core::Object& surface,
                       std::vector<Engine::Particles::ParticleHitPoint>& events, LineEnd lineEnd,
                       Brush brush) {
    const int count = jet.GetCollisionEvents(surface, events);
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        const Engine::Math::Vector3& point = events[static_cast<size_t>(i)].intersection;
        Engine::Physics::RayHit hit;
        if (!Engine::Physics::Physics::LineTest(point, lineEnd(point), hit,
                                                Engine::Physics::Physics::kDefaultRaycastLayers,
                                                Engine::Physics::QueryTriggerInteraction::Ignore))
            continue;
        if (&hit.collider->GetObject() != &surface) continue;
        changed = brush(hit.textureCoord) || changed;
    }
    return changed;
}

}  // namespace Brightyard::Gameplay
