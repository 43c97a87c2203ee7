#pragma once
// The first machine of the yard: it makes batteries from nothing. Each battery appears at a
// start point inside the machine and slides to an end point while the row of progress lights
// comes on, then goes onto the output stack. Once built it offers the bicycle supports' build
// areas one at a time, up to its level's support limit; every active support takes its
// timeSupport off each battery started from then on.
#include <cstdint>
#include <vector>

#include "Brightyard/Gameplay/Base/Producer.h"
#include "Brightyard/Interfaces/IBuildableObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Object;
}
namespace Brightyard::Gameplay::Supports {
class BicycleSupport;
}

namespace Brightyard::Gameplay::Producers {

class BatteryProducer : public Base::Producer, public Interfaces::IBuildableObject {
public:
    // Local to the producer, except the rotation, which is world Euler degrees.
    Engine::Math::Vector3 batteryStartPosition{0.0f};
    Engine::Math::Vector3 batteryEndPosition{0.0f};
    Engine::Math::Vector3 batteryRotation{0.0f};
    Engine::Math::Vector3 batteryScale{1.0f};
    // Lit in order: light i is on once the battery is i/N of the way done.
    std::vector<Engine::Core::Ref<Engine::Core::Object>> progressObjects;
    // In the order in which their build areas are offered.
    std::vector<Engine::Core::Ref<Supports::BicycleSupport>> supports;

    void OnCreate() override;

    // Shows the build area of the first unbuilt support within the level's support limit.
    void CheckSupportsBuildArea();

    bool CanTakeItems() const override { return true; }
    void OnBuild(bool buildedInGame) override;
    BuildArea* ParentBuildArea() const override { return _parentBuildArea.Get(); }
    void SetParentBuildArea(BuildArea* buildArea) override;

    // The battery in production, for tests and the dump; null while none was made.
    Engine::Core::Object* BatteryObject() const { return _batteryObject.Get(); }
    // The sum of timeSupport over the active supports.
    float SupportTime() const override;

    static void Declare(Engine::Data::TypeDeclaration<BatteryProducer>& type);

protected:
    bool CanProduceItem() override;
    void OnItemStartProducing() override;
    void OnItemProducing(float produceTime) override;
    void OnItemProduced() override;
    void OnLevelChanged(std::int32_t newLevel) override;

private:
    Engine::Core::Ref<Engine::Core::Object> _batteryObject;
    Engine::Core::Ref<BuildArea> _parentBuildArea;
};

}  // namespace Brightyard::Gameplay::Producers
