/*
 * OnStart bounds the count and asks the Spawner base for that many; OnSpawn sets the starting
 * velocity of the body it is handed.
 */
#include "Hollowpine/Examples/CrateSpawner.h"

#include <algorithm>

#include "Engine/Data/Components.h"
#include "Engine/Math/Random.h"

namespace Hollowpine::Examples {

void CrateSpawner::OnStart() {
    if (spawnOnStart < 0 || spawnOnStart > kMaxSpawnOnStart) {
        Engine::Platform::Log::Error("CrateSpawner {}: spawnOnStart runs from 0 to {} (got {})",
                                     GetObject().Path(), kMaxSpawnOnStart, spawnOnStart);
        // Clamped after the message, which thus shows the value as set: -5 becomes 0 and spawns
        // nothing, 250 becomes 100.
        spawnOnStart = std::clamp(spawnOnStart, 0, kMaxSpawnOnStart);
    }
    if (spawnOnStart > 0) Spawn(spawnOnStart);
}

void CrateSpawner::OnSpawn(Engine::Physics::Rigidbody& obj) {
    const Engine::Math::Vector2 push = Engine::Math::Random::InsideUnitCircle() * spread;
    // The circle's y goes to z, so the push is level and leaves the launch height alone.
    obj.SetVelocity(launchVelocity + Engine::Math::Vector3(push.x, 0.0f, push.y));
}

void CrateSpawner::Declare(Engine::Data::TypeDeclaration<CrateSpawner>& type) {
    type.Base<Spawner<Engine::Physics::Rigidbody>>()
        .Field("spawnOnStart", &CrateSpawner::spawnOnStart)
        .Field("launchVelocity", &CrateSpawner::launchVelocity)
        .Field("spread", &CrateSpawner::spread);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::CrateSpawner);
