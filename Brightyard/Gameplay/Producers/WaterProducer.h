#pragma once
// Turns a battery into water. The battery taken from the input stack rides the conveyor belt
// into the machine during the first half of the item and then goes back to the pool, while the
// fill level (blend shape 0) rises from 0 to 100 over the whole item; at the end a water item
// appears and goes onto the output stack. Its build area takes nothing until the battery
// producer has been built.
#include <cstdint>

#include "Brightyard/Gameplay/Producers/Converter.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Rendering {
class BlendShapeRenderer;
}

namespace Brightyard::Gameplay::Producers {

class WaterProducer : public Converter {
public:
    // The belt ride lasts this fraction of the item's duration.
    static constexpr float ConveyorBeltTime = 0.5f;

    // Local to the producer, except the rotation (world Euler degrees) and the scale.
    Engine::Math::Vector3 batteryStartPosition{0.0f};
    Engine::Math::Vector3 batteryEndPosition{0.0f};
    Engine::Math::Vector3 batteryRotation{0.0f};
    Engine::Math::Vector3 batteryScale{1.0f};
    Engine::Math::Vector3 waterCreatePosition{0.0f};
    Engine::Core::Ref<Engine::Rendering::BlendShapeRenderer> progressMeshRenderer;

    void OnBuild(bool buildedInGame) override;

    static void Declare(Engine::Data::TypeDeclaration<WaterProducer>& type);

protected:
    Definitions::ItemType InputType() const override { return Definitions::ItemType::Battery; }
    void OnItemStartProducing() override;
    void OnItemProducing(float produceTime) override;
    void OnItemProduced() override;
};

}  // namespace Brightyard::Gameplay::Producers
