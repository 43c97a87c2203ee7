#include "Brightyard/Models/ItemRequirement.h"

namespace Brightyard::Models {

void ItemRequirement::Declare(Engine::Data::TypeDeclaration<ItemRequirement>& type) {
    type.Field("type", &ItemRequirement::type)
        .Field("count", &ItemRequirement::count)
        .Field("completed", &ItemRequirement::completed);
}

}  // namespace Brightyard::Models
