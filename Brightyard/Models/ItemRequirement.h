#pragma once
// How many items of one kind an owner (a build area, a tool station) asks for and how many have
// arrived. Shared by reference: the owner, its tile and the progress file hold the same
// std::shared_ptr<ItemRequirement>, so the tile sees the owner's changes at its next refresh.
// Saved with the keys "type", "count", "completed", in that order.
#include <cstdint>

#include "Brightyard/Definitions/ItemType.h"
#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Models {

struct ItemRequirement {
    Definitions::ItemType type = Definitions::ItemType::Battery;
    std::int32_t count = 0;
    std::int32_t completed = 0;

    static void Declare(Engine::Data::TypeDeclaration<ItemRequirement>& type);
};

}  // namespace Brightyard::Models
