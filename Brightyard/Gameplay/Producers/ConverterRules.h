#pragma once
// What the water and paint producers share as converters of one input item into one output
// item: they take deliveries only once the battery producer exists, start an item only with
// an input to use and room for the result, and take both stack limits from the level record.
#include <cstdint>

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

}  // namespace Brightyard::Gameplay::Producers
