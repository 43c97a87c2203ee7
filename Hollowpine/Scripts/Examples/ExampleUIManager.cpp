/*
 * Declares the example UI manager through its base's declaration and registers it as a component,
 * adding no fields.
 */
#include "Hollowpine/Scripts/Examples/ExampleUIManager.h"

#include "Engine/Data/Components.h"

namespace Hollowpine::Scripts::Examples {

void ExampleUIManager::Declare(Engine::Data::TypeDeclaration<ExampleUIManager>& type) {
    type.Base<Manager::BaseUIManager>();
}

}  // namespace Hollowpine::Scripts::Examples

ENGINE_COMPONENT(Hollowpine::Scripts::Examples::ExampleUIManager);
