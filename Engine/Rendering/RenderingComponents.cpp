// The rendering components as scene files name them, with their fields.
#include "Engine/Data/Components.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/SkinnedMeshRenderer.h"
#include "Engine/Rendering/SpriteRenderer.h"

namespace Engine::Rendering {

// The strings are the keys used in scene files. Changing one breaks files that use it, while
// renaming the C++ member behind it does not.
void Camera::Declare(Data::TypeDeclaration<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
}

// Only colour and intensity are declared as data; neither a direction nor a position is a field of
// the light itself.
void Light::Declare(Data::TypeDeclaration<Light>& type) {
    type.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

// The mesh is declared here and not on MeshRenderer, so an object described in a scene file needs
// both components to give a mesh and its materials.
void MeshFilter::Declare(Data::TypeDeclaration<MeshFilter>& type) {
    type.Field("mesh", &MeshFilter::mesh);
}

void Renderer::Declare(Data::TypeDeclaration<Renderer>& type) {
    type.Field("materials", &Renderer::_materials);
}

// Adds no fields of its own: the material slots come from the Renderer base.
void MeshRenderer::Declare(Data::TypeDeclaration<MeshRenderer>& type) {
    type.Base<Renderer>();
}

void SkinnedMeshRenderer::Declare(Data::TypeDeclaration<SkinnedMeshRenderer>& type) {
    type.Base<Renderer>()
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::_weights);
}

// The sprite's own fields come on top of the material slots inherited from Renderer.
void SpriteRenderer::Declare(Data::TypeDeclaration<SpriteRenderer>& type) {
    type.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("billboard", &SpriteRenderer::billboard)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

// Width and colour are declared for the two ends only, while positions is a single field holding
// the line's points.
void LineRenderer::Declare(Data::TypeDeclaration<LineRenderer>& type) {
    type.Base<Renderer>()
        .Field("positions", &LineRenderer::_positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

}  // namespace Engine::Rendering

// Renderer is not listed because it serves only as a base: its constructor needs a kind, which
// each derived renderer supplies. The names are fully qualified because these lines stand outside
// the namespace.
ENGINE_COMPONENT(Engine::Rendering::Camera);
ENGINE_COMPONENT(Engine::Rendering::Light);
ENGINE_COMPONENT(Engine::Rendering::MeshFilter);
ENGINE_COMPONENT(Engine::Rendering::MeshRenderer);
ENGINE_COMPONENT(Engine::Rendering::SkinnedMeshRenderer);
ENGINE_COMPONENT(Engine::Rendering::SpriteRenderer);
ENGINE_COMPONENT(Engine::Rendering::LineRenderer);
