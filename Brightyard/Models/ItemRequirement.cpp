/*
 * Declares the three fields; each Range applies to the field before it, so both counts are bounded
 * separately.
 */
#include "Brightyard/Models/ItemRequirement.h"

namespace Brightyard::Models {

void ItemRequirement::Declare(Engine::Data::TypeDeclaration<ItemRequirement>& type) {
    type.Field("type", &ItemRequirement::type)
        .Field("count", &ItemRequirement::count)
        .Range(0, 1000)
        .Field("completed", &ItemRequirement::completed)
        .Range(0, 1000);
}

}  // namespace Brightyard::Models
