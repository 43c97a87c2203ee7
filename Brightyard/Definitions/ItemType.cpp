/*
 * Guards the conversion from item kind to pool tag: PoolTag runs CheckItemType first, so a number
 * cast from outside the enum throws instead of yielding an empty tag.
 */
#include "Brightyard/Definitions/ItemType.h"

#include <stdexcept>
#include <string>

namespace Brightyard::Definitions {

void CheckItemType(const ItemType type, const std::string_view parameter) {
    const auto value = static_cast<std::int32_t>(type);
    if (value >= 0 && value < kItemTypeCount) return;
    throw std::out_of_range(std::string(parameter) + ": " + std::to_string(value) +
                            " is not an item type (Battery, Water or Paint)");
}

std::string_view PoolTag(const ItemType type) {
    CheckItemType(type);
    switch (type) {
        case ItemType::Battery:
            return "Battery";
        case ItemType::Water:
            return "Water";
        case ItemType::Paint:
            return "Paint";
    }
    // Not reached, as CheckItemType has thrown for values without a case.
    return {};
}

}  // namespace Brightyard::Definitions
