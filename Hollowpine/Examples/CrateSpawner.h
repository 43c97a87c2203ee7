#pragma once
// Example spawner: drops `spawnOnStart` crates from its position when the scene starts, each
// thrown with `launchVelocity` plus a random sideways push of up to `spread`.
#include "Engine/Math/Vectors.h"
#include "Engine/Physics/Rigidbody.h"
#include "Hollowpine/Scripts/Gameplay/World/Spawner.h"

namespace Hollowpine::Examples {

class CrateSpawner : public Scripts::Gameplay::World::Spawner<Engine::Physics::Rigidbody> {
public:
    static constexpr int kMaxSpawnOnStart = 100;

    int spawnOnStart = 0;
    Engine::Math::Vector3 launchVelocity{0.0f};
    float spread = 0.0f;

    void OnStart() override;

    static void Declare(Engine::Data::TypeDeclaration<CrateSpawner>& type);

protected:
    void OnSpawn(Engine::Physics::Rigidbody& obj) override;
};

}  // namespace Hollowpine::Examples
