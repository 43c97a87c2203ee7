/*
 * Registers the mesh holder as a component, with its mesh as a declared field.
 */
#include "Engine/Rendering/MeshSource.h"

#include "Engine/Data/Components.h"

namespace Engine::Rendering {

void MeshSource::Declare(Data::TypeDeclaration<MeshSource>& type) {
    type.Field("mesh", &MeshSource::mesh);
}

}  // namespace Engine::Rendering

ENGINE_COMPONENT(Engine::Rendering::MeshSource);
