#pragma once
// What the water and paint producers share as converters of one input item into one output
// item: they take deliveries only once the battery producer exists, start an item only with
// an input to use and room for the result, take both stack limits from the level record, and
// give the consumed input back to the pool when its ride into the machine ends.
#include <cstdint>
#include <string>

#include "Engine/Core/Ref.h"

namespace Engine::Core {
class Object;
}

namespace Brightyard::Data {
struct ProducerData;
}

namespace Brightyard::Gameplay::Base {
class Producer;
}

namespace Brightyard::Gameplay::Producers {

// Whether the game's battery producer build area is built; false without a game manager.
bool IsBatteryProducerBuilt();
// An item waits on the input stack and the output stack has room.
bool HasInputAndRoom(const Base::Producer& producer);
// Sets both stack limits from the record of `level`, which must be within the level table.
void ApplyStackLimits(Base::Producer& producer, std::int32_t level);
// False, with the reason, when a level of the converter's table lets no input in: it would wait
// for ever at that level. True without a table (the producer reports that itself).
bool TakesInputAtEveryLevel(const Data::ProducerData* data, std::string& why);
// Hides a consumed item under the pool; nothing when it or the pool is gone.
void GiveBackToPool(const Engine::Core::Ref<Engine::Core::Object>& item);

}  // namespace Brightyard::Gameplay::Producers
