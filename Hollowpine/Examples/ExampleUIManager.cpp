/*
 * Declares a UI manager that names BaseUIManager as its base and adds no fields of its own.
 */
#include "Hollowpine/Examples/ExampleUIManager.h"

#include "Engine/Data/Components.h"

namespace Hollowpine::Examples {

void ExampleUIManager::Declare(Engine::Data::TypeDeclaration<ExampleUIManager>& type) {
    type.Base<Scripts::Manager::BaseUIManager>();
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::ExampleUIManager);
