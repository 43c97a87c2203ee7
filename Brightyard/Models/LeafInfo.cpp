/*
 * Registers a leaf's object and its laid position under their field names.
 */
#include "Brightyard/Models/LeafInfo.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Models {

void LeafInfo::Declare(Engine::Data::TypeDeclaration<LeafInfo>& type) {
    type.Field("obj", &LeafInfo::obj).Field("initialPosition", &LeafInfo::initialPosition);
}

}  // namespace Brightyard::Models
