/*
 * Builds a stroke's shape in memory and declares the same two fields for shapes kept in files.
 */
#include "Hollowpine/Scripts/Data/DrawMeshTemplateData.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Scripts::Data {

std::shared_ptr<const DrawMeshTemplateData> DrawMeshTemplateData::Create(
    std::vector<Engine::Math::Vector3> points, const Helpers::PointsToMeshOptions& options) {
    auto made = std::make_shared<DrawMeshTemplateData>();
    made->options = options;
    // The points came in by value, so a caller that moves its vector in avoids a copy. Once
    // returned, the shape is shared as const.
    made->points = std::move(points);
    return made;
}

void DrawMeshTemplateData::Declare(Engine::Data::TypeDeclaration<DrawMeshTemplateData>& type) {
    type.Field("options", &DrawMeshTemplateData::options)
        .Field("points", &DrawMeshTemplateData::points);
}

}  // namespace Hollowpine::Scripts::Data
