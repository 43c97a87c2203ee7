/*
 * Registers the mesh filter as a component whose one declared data field is its mesh.
 */
#include "Engine/Rendering/MeshFilter.h"

#include "Engine/Data/Components.h"

namespace Engine::Rendering {

void MeshFilter::Declare(Data::TypeDeclaration<MeshFilter>& type) {
    type.Field("mesh", &MeshFilter::mesh);
}

}  // namespace Engine::Rendering

ENGINE_COMPONENT(Engine::Rendering::MeshFilter);
