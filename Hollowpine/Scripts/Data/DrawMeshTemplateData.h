#pragma once
// The shape a draw result builds its ribbon from: the stroke's points and the ribbon options.
// A data asset when a designer keeps a shape in a file, or made in memory for a new stroke.
#include <memory>
#include <vector>

#include "Engine/Math/Vectors.h"
#include "Hollowpine/Scripts/Helpers/PointsToMeshOptions.h"

namespace Hollowpine::Scripts::Data {

struct DrawMeshTemplateData {
    static void Declare(Engine::Data::TypeDeclaration<DrawMeshTemplateData>& type);

    Helpers::PointsToMeshOptions options;
    std::vector<Engine::Math::Vector3> points;

    static std::shared_ptr<const DrawMeshTemplateData> Create(
        std::vector<Engine::Math::Vector3> points, const Helpers::PointsToMeshOptions& options);
};

}  // namespace Hollowpine::Scripts::Data
