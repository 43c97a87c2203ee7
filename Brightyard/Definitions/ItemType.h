#pragma once
// The three kinds of item the yard trades in. The number is what the progress file stores;
// the pool tag names the object pool that holds the kind's copies.
#include <cstdint>
#include <string_view>

#include "Engine/Data/Enum.h"

namespace Brightyard::Definitions {

enum class ItemType : std::int32_t { Battery = 0, Water = 1, Paint = 2 };
ENGINE_ENUM(ItemType, Battery, Water, Paint)

inline constexpr int kItemTypeCount = 3;

// Throws std::out_of_range naming `parameter` and carrying the value when `type` is not a kind.
void CheckItemType(ItemType type, std::string_view parameter = "itemType");

// "Battery", "Water" or "Paint"; throws as CheckItemType for any other value.
std::string_view PoolTag(ItemType type);

}  // namespace Brightyard::Definitions
