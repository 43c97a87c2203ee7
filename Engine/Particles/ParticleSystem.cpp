/*
 * Runs one object's particle effect: particles are born from a steady rate, timed bursts or a
 * direct Emit, then aged, moved, bounced off colliders and handed out as billboards. Advance does
 * a frame's work in a fixed order: it drops the old hits, emits, then lets Move integrate and
 * record new hits. DeliverHits and GetCollisionEvents read those hits, so they belong after one
 * Advance and before the next. Each particle is integrated in its simulation space, and the world
 * values used for drawing and collision are derived from that every frame.
 */
#include "Engine/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Guarded.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Components.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RayHit.h"
#include "Engine/Platform/Log.h"

namespace Engine::Particles {

namespace {

constexpr float kPi = 3.14159265358979f;

// Draws a white disc whose softness is all in the alpha. With r the distance from the centre,
// alpha is (1 - r) * 3 clamped to 0..1: solid up to r = 2/3, half at r = 5/6, zero from r = 1
// outwards, so the corners stay clear.
std::shared_ptr<const Rendering::Texture> MakeDot() {
    constexpr int kSide = 32;
    auto dot = std::make_shared<Rendering::Texture>(kSide, kSide);
    dot->name = "Particle";
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The half texel samples pixel centres, which keeps the dot symmetric: x = 0 gives
            // -0.96875 and x = 31 gives +0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
            const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f, 0.0f, 1.0f);
            dot->SetPixel(x, y, {1.0f, 1.0f, 1.0f, edge});
        }
    }
    dot->Apply();
    return dot;
}

}  // namespace

// A system first shown in play (a machine's puff) finds its buffers ready.
void ParticleSystem::OnPrepare() {
    Reserve();
}

void ParticleSystem::OnEnable() {
    ParticleWorld* world =
        Core::Runtime::Exists() ? Core::Runtime::Instance().GetService<ParticleWorld>() : nullptr;
    if (!world) {
        // Warns once per component, however often it is enabled.
        if (!_warned)
            Platform::Log::Warning("No particle world: particle system on \"{}\" does nothing",
                                   GetObject().Path());
        _warned = true;
        return;
    }
    world->Add(*this);
    // Sized when it joins the world, so its first play in a frame of play allocates nothing.
    Reserve();
    if (playOnCreate) {
        // Play returns at once while _emitting is set, so the flags are cleared first to make it
        // start from time zero.
        Stop(true);
        Play();
    }
}

void ParticleSystem::OnDisable() {
    if (_world) _world->Remove(*this);
    Stop(true);
    // Hits hold raw pointers to struck objects and colliders, so they are not kept while the
    // system is off.
    _hits.clear();
}

// Brings the buffers in line with maxParticles and the burst list. It is cheap when nothing
// changed, so every path that may emit calls it first and later changes to the settings are picked
// up.
void ParticleSystem::Reserve() {
    // A negative limit counts as zero; cast directly to size_t it would become a huge capacity.
    const size_t capacity = static_cast<size_t>(std::max(0, maxParticles));
    if (_capacity != capacity || _particles.capacity() < capacity) {
        _capacity = capacity;
        // A fresh vector lets the limit go down as well as up. Lowering it from 100 to 40 keeps
        // the first 40 particles and drops the others.
        std::vector<Particle> resized;
        resized.reserve(capacity);
        for (size_t i = 0; i < std::min(capacity, _particles.size()); ++i)
            resized.push_back(_particles[i]);
        _particles = std::move(resized);
        // Move records at most one hit per particle in a frame, so this capacity is enough to push
        // hits without allocating.
        _hits.reserve(capacity);
        _struck.reserve(std::min<size_t>(capacity, 64));
    }
    // The counters run parallel to `bursts` and Advance indexes both with the same number. A
    // change in the list's length sets them all back to zero.
    if (_burstCycles.size() != bursts.size()) _burstCycles.assign(bursts.size(), 0);
}

// Restarts the clock, the fractional emission and the burst counters, but keeps particles still
// alive from an earlier run. While already emitting it changes nothing.
void ParticleSystem::Play() {
    Reserve();
    if (_emitting) return;
    _playing = _emitting = true;
    _time = 0.0f;
    _emissionDebt = 0.0f;
    std::fill(_burstCycles.begin(), _burstCycles.end(), 0);
}

// Without `clear`, emission ends but living particles fly on, and when the last one dies Advance
// still carries out stopAction. With `clear` nothing is left to advance, so stopAction is not
// reached.
void ParticleSystem::Stop(bool clear) {
    _playing = _emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    _particles.clear();
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and each system repeats on its own whatever the game draws.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result lies in [0, 1) and never
    // rounds up to 1.
    return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

// Works without Play: Advance keeps running while any particle lives. What does not fit under
// maxParticles is dropped.
void ParticleSystem::Emit(int count) {
    Reserve();
    const Math::Matrix4 toWorld = GetTransform().LocalToWorldMatrix();
    for (int i = 0; i < count; ++i)
        EmitOne(toWorld);
}

void ParticleSystem::EmitOne(const Math::Matrix4& toWorld) {
    if (_particles.size() >= _capacity) return;  // full: never reallocate
    // Zero is a fixed point of xorshift and would yield zeros for ever, so it serves as the mark
    // for "not seeded yet".
    if (_random == 0) _random = randomSeed != 0 ? randomSeed : 0x2545F491u;
    Math::Vector3 position{0.0f}, direction{0.0f, 0.0f, 1.0f};
    const float turn = Random01() * 2.0f * kPi;
    if (shape == ParticleShape::Cone) {
        // Uniform over the base disc; the farther out, the more the path leans outwards.
        const float reach = std::sqrt(Random01());
        // A cone of 30 degrees sends a particle born at half the radius out at 15 degrees, and one
        // at the centre straight along local z.
        const float lean = glm::radians(shapeAngle) * reach;
        position = Math::Vector3{std::cos(turn), std::sin(turn), 0.0f} * (shapeRadius * reach);
        direction = {std::sin(lean) * std::cos(turn), std::sin(lean) * std::sin(turn),
                     std::cos(lean)};
    } else {
        // A uniform z with a uniform turn spreads directions evenly over the sphere, without
        // crowding at the poles. The cube root does the same for depth: a draw of 0.125 lands at
        // half the radius, which encloses an eighth of the volume.
        const float z = Random01() * 2.0f - 1.0f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(turn), ring * std::sin(turn), z};
        position = direction * (shapeRadius * std::cbrt(Random01()));
    }
    Particle particle;
    particle.color = startColor;
    particle.size = startSize;
    particle.remainingLifetime = particle.startLifetime = startLifetime;
    if (simulationSpace == ParticleSimulationSpace::World) {
        particle.simulatedPosition = Math::Vector3(toWorld * Math::Vector4(position, 1.0f));
        const Math::Vector3 worldDirection =
            Math::Vector3(toWorld * Math::Vector4(direction, 0.0f));
        // Normalised after the transform so the object's scale does not alter startSpeed; a scale
        // that flattens the direction to zero gives a particle at rest instead of a division by
        // zero. In local space the speed does scale with the object.
        const float length = glm::length(worldDirection);
        particle.simulatedVelocity =
            length > 0.0f ? worldDirection / length * startSpeed : Math::Vector3{0.0f};
    } else {
        particle.simulatedPosition = position;
        particle.simulatedVelocity = direction * startSpeed;
    }
    particle.position = Math::Vector3(toWorld * Math::Vector4(position, 1.0f));
    _particles.push_back(particle);
}

void ParticleSystem::Advance(float deltaTime, const Math::Vector3& gravity,
                             const Physics::PhysicsWorld* physics) {
    // Cleared before the early return, so an idle system does not report last frame's hits again.
    _hits.clear();
    if (!_playing && _particles.empty()) return;
    Reserve();
    const Math::Matrix4 toWorld = GetTransform().LocalToWorldMatrix();
    if (_emitting) {
        _time += deltaTime;
        // The fraction is carried over so low rates hold at any frame rate. At 10 per second and
        // steps of 0.25 s, the debt of 2.5 emits 2 and keeps 0.5, and the next step reaches 3.0
        // and emits 3.
        _emissionDebt += std::max(0.0f, rateOverTime) * deltaTime;
        const int due = static_cast<int>(_emissionDebt);
        _emissionDebt -= static_cast<float>(due);
        for (int i = 0; i < due; ++i)
            EmitOne(toWorld);
        for (size_t b = 0; b < bursts.size(); ++b) {
            const ParticleBurst& burst = bursts[b];
            // A loop, so a long frame catches up on the cycles it skipped. With time 1,
            // repeatInterval 0.5 and 3 cycles the bursts are due at 1.0, 1.5 and 2.0; a step from
            // 0.9 to 1.6 fires two.
            while (_burstCycles[b] < burst.cycles &&
                   _time >=
                       burst.time + static_cast<float>(_burstCycles[b]) * burst.repeatInterval) {
                ++_burstCycles[b];
                for (int i = 0; i < burst.count; ++i)
                    EmitOne(toWorld);
            }
        }
        // Tested after the bursts, so one due right at the end still fires before the counters are
        // reset. The overshoot is kept: with a duration of 2, a time of 2.25 wraps to 0.25.
        if (_time >= duration) {
            if (looping) {
                _time = duration > 0.0f ? std::fmod(_time, duration) : 0.0f;
                std::fill(_burstCycles.begin(), _burstCycles.end(), 0);
            } else {
                _emitting = false;
            }
        }
    }
    Move(deltaTime, gravity, toWorld, physics);
    if (_emitting || !_particles.empty()) return;
    _playing = false;
    // Kept as the last step, because deactivating the object can lead to OnDisable, which clears
    // the lists used above.
    if (stopAction == ParticleStopAction::Disable) GetObject().SetActive(false);
}

void ParticleSystem::Move(float deltaTime, const Math::Vector3& gravity,
                          const Math::Matrix4& toWorld, const Physics::PhysicsWorld* physics) {
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Math::Matrix4 toLocal = local ? glm::inverse(toWorld) : Math::Matrix4(1.0f);
    // Gravity arrives in world space and is turned into the local frame with w = 0, which leaves
    // out the object's position.
    const Math::Vector3 pull =
        (local ? Math::Vector3(toLocal * Math::Vector4(gravity, 0.0f)) : gravity) * gravityModifier;
    const bool collide = collisionEnabled && physics;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.remainingLifetime -= deltaTime;
        if (p.remainingLifetime <= 0.0f) {
            p = _particles.back();  // order is not kept: the renderer does not need it
            _particles.pop_back();
            // `i` stays put, since this slot now holds a particle that has not been moved yet.
            continue;
        }
        // Both ends of the step use this frame's matrix, so for local particles the ray covers
        // their own flight but not the movement of the object carrying them.
        const Math::Vector3 from =
            local ? Math::Vector3(toWorld * Math::Vector4(p.simulatedPosition, 1.0f))
                  : p.simulatedPosition;
        p.simulatedVelocity += pull * deltaTime;
        p.simulatedPosition += p.simulatedVelocity * deltaTime;
        Math::Vector3 to = local ? Math::Vector3(toWorld * Math::Vector4(p.simulatedPosition, 1.0f))
                                 : p.simulatedPosition;
        p.velocity = local ? Math::Vector3(toWorld * Math::Vector4(p.simulatedVelocity, 0.0f))
                           : p.simulatedVelocity;
        bool dies = false;
        Physics::RayHit hit;
        const Math::Vector3 step = to - from;
        const float length = glm::length(step);
        if (collide && length > 0.0f &&
            physics->Raycast(from, step / length, hit, length, collisionLayerMask,
                             Physics::QueryTriggerInteraction::Ignore)) {
            // Recorded before the bounce, so the event carries the incoming velocity, and before
            // the death test, so a particle that dies on impact still reports its hit.
            _hits.push_back(
                {&hit.collider->GetObject(), {hit.point, hit.normal, p.velocity, hit.collider}});
            // The loss is a share of the starting lifetime, not of what remains: 0.25 of a 4 s
            // life costs 1 s per hit.
            p.remainingLifetime -= collisionLifetimeLoss * p.startLifetime;
            dies = collisionLifetimeLoss >= 1.0f || p.remainingLifetime <= 0.0f;
            // Bounce: reflected, slowed, and set just off the surface.
            p.velocity = glm::reflect(p.velocity, hit.normal) * collisionBounce;
            // The small offset keeps the next ray from starting on the surface just hit. The rest
            // of this frame's step is given up.
            to = hit.point + hit.normal * 1e-3f;
            p.simulatedVelocity =
                local ? Math::Vector3(toLocal * Math::Vector4(p.velocity, 0.0f)) : p.velocity;
            p.simulatedPosition = local ? Math::Vector3(toLocal * Math::Vector4(to, 1.0f)) : to;
        }
        if (dies) {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.position = to;
        ++i;
    }
}

// Calls OnParticleHit once per component of each struck object, however many particles hit it; the
// receiver can fetch the single points through GetCollisionEvents.
void ParticleSystem::DeliverHits() {
    if (_hits.empty()) return;
    _struck.clear();
    for (const Hit& hit : _hits) {
        if (std::find(_struck.begin(), _struck.end(), hit.struck) == _struck.end())
            _struck.push_back(hit.struck);
    }
    Core::Object& self = GetObject();
    // The loops go by index and read the size again each time, so a callback may add components.
    // They walk _struck rather than _hits, which a callback empties if it disables this system.
    for (size_t s = 0; s < _struck.size(); ++s) {
        const auto& components = _struck[s]->Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Core::Component* component = components[i].get();
            if (!component->IsActiveAndEnabled()) continue;
            Core::Guarded(*component, "OnParticleHit", [&] { component->OnParticleHit(self); });
        }
    }
}

// Replaces the contents of `out` with the hits on `struck` from the latest Advance and returns how
// many there are.
int ParticleSystem::GetCollisionEvents(const Core::Object& struck,
                                       std::vector<ParticleHitPoint>& out) const {
    out.clear();
    for (const Hit& hit : _hits) {
        if (hit.struck == &struck) out.push_back(hit.event);
    }
    return static_cast<int>(out.size());
}

// Appends without clearing, so several systems can fill one list.
void ParticleSystem::CollectBillboards(std::vector<Rendering::Billboard>& out) const {
    for (const Particle& p : _particles)
        out.push_back({p.position, p.size, p.color, 0.0f});
}

// Built on the first call and shared by all systems from then on.
const std::shared_ptr<const Rendering::Texture>& ParticleSystem::BillboardTexture() const {
    static const std::shared_ptr<const Rendering::Texture> dot = MakeDot();
    return dot;
}

// Each Range bounds the Field just before it, so a new field must not be put between the two.
void ParticleBurst::Declare(Data::TypeDeclaration<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Range(0, 100000)
        .Field("cycles", &ParticleBurst::cycles)
        .Range(0, 10000)
        .Field("repeatInterval", &ParticleBurst::repeatInterval);
}

void ParticleSystem::Declare(Data::TypeDeclaration<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnCreate", &ParticleSystem::playOnCreate)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Range(0, 100000)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Range(0, 100000)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Range(0, 10000)
        .Field("collisionEnabled", &ParticleSystem::collisionEnabled)
        .Field("collisionLayerMask", &ParticleSystem::collisionLayerMask)
        .Field("collisionBounce", &ParticleSystem::collisionBounce)
        .Field("collisionLifetimeLoss", &ParticleSystem::collisionLifetimeLoss)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("stopAction", &ParticleSystem::stopAction)
        .State("_playing", &ParticleSystem::_playing)
        .State("_emitting", &ParticleSystem::_emitting)
        .State("_time", &ParticleSystem::_time);
}

}  // namespace Engine::Particles

ENGINE_COMPONENT(Engine::Particles::ParticleSystem);
