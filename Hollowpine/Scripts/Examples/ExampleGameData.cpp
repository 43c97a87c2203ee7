/*
 * Declares the example data type by its base alone, adding no fields of its own.
 */
#include "Hollowpine/Scripts/Examples/ExampleGameData.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Scripts::Examples {

void ExampleGameData::Declare(Engine::Data::TypeDeclaration<ExampleGameData>& type) {
    type.Base<Data::BaseGameData>();
}

}  // namespace Hollowpine::Scripts::Examples
