/*
 * Adds no fields of its own: the declaration only names BaseGameData as the base.
 */
#include "Hollowpine/Examples/ExampleGameData.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Examples {

void ExampleGameData::Declare(Engine::Data::TypeDeclaration<ExampleGameData>& type) {
    type.Base<Scripts::Data::BaseGameData>();
}

}  // namespace Hollowpine::Examples
