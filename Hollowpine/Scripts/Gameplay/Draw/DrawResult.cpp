/*
 * Builds a ribbon mesh from the template's points and shares that one mesh between display and
 * collision. Both Create overloads pass the template to MeshHelper and end in Use, so a later call
 * replaces the mesh of an earlier one. The template must be set before either is called.
 */
#include "Hollowpine/Scripts/Gameplay/Draw/DrawResult.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/MeshSource.h"
#include "Hollowpine/Scripts/Data/DrawMeshTemplateData.h"
#include "Hollowpine/Scripts/Helpers/MeshHelper.h"

namespace Hollowpine::Scripts::Gameplay::Draw {

using Helpers::MeshHelper;
using Helpers::PointsToMeshResult;

// Use and SetResultMaterial skip whichever of these two was not found.
void DrawResult::OnCreate() {
    meshFilter = GetObject().FindComponent<Engine::Rendering::MeshSource>();
    meshRenderer = GetObject().FindComponent<Engine::Rendering::MeshRenderer>();
}

PointsToMeshResult DrawResult::Create() {
    if (!templateData) return {};
    PointsToMeshResult result =
        MeshHelper::PointsToMesh(templateData->points, templateData->options);
    Use(result);
    return result;
}

// Rebuilds from the same template, which stays unchanged, so different ranges can be built one
// after another.
PointsToMeshResult DrawResult::Create(const int fromIdx, const int toIdx) {
    if (!templateData) return {};
    PointsToMeshResult result =
        MeshHelper::PointsToMesh(templateData->points, fromIdx, toIdx, templateData->options);
    Use(result);
    return result;
}

// The collider gets the mesh even when there is no holder to show it.
void DrawResult::Use(const PointsToMeshResult& result) {
    if (meshFilter) meshFilter->mesh = result.Mesh;
    if (!meshCollider) meshCollider = &GetObject().AttachComponent<Engine::Physics::MeshCollider>();
    meshCollider->sharedMesh = result.Mesh;
}

void DrawResult::SetResultMaterial(std::shared_ptr<const Engine::Rendering::Material> material) {
    if (meshRenderer) meshRenderer->SetSharedMaterial(std::move(material));
}

void DrawResult::Declare(Engine::Data::TypeDeclaration<DrawResult>& type) {
    type.Field("templateData", &DrawResult::templateData)
        .State("meshFilter", &DrawResult::meshFilter)
        .State("meshRenderer", &DrawResult::meshRenderer)
        .State("meshCollider", &DrawResult::meshCollider);
}

}  // namespace Hollowpine::Scripts::Gameplay::Draw
