#pragma once
// What the water and the paint producer share as converters of one input item into one output
// item: the input stack shows the input's icon, the build area takes deliveries only once the
// battery producer exists, an item starts only with an input to use and room for the result,
// both stack limits come from the level record, and the consumed input goes back to the pool
// when its ride into the machine ends.
#include <cstdint>
#include <string>

#include "Brightyard/Definitions/ItemType.h"
#include "Brightyard/Gameplay/Base/Producer.h"
#include "Brightyard/Interfaces/IBuildableObject.h"
#include "Engine/Core/Ref.h"

namespace Engine::Core {
class Object;
}

namespace Brightyard::Data {
struct ProducerData;
}

namespace Brightyard::Gameplay::Producers {

class Converter : public Base::Producer, public Interfaces::IBuildableObject {
public:
    void OnCreate() override;

    bool CanTakeItems() const override;
    BuildArea* ParentBuildArea() const override { return _parentBuildArea.Get(); }
    void SetParentBuildArea(BuildArea* buildArea) override;

    // False, with the reason, when a level of the converter's table lets no input in: it would
    // wait for ever at that level. True without a table (the producer reports that itself).
    static bool TakesInputAtEveryLevel(const Data::ProducerData* data, std::string& why);

protected:
    // The kind of item the converter takes in.
    virtual Definitions::ItemType InputType() const = 0;

    bool CanProduceItem() override;
    void OnLevelChanged(std::int32_t newLevel) override;

    // Hides a consumed item under the pool; nothing when it or the pool is gone.
    static void GiveBackToPool(const Engine::Core::Ref<Engine::Core::Object>& item);

    Engine::Core::Ref<BuildArea> _parentBuildArea;
};

}  // namespace Brightyard::Gameplay::Producers
