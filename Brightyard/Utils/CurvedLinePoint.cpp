/*
 * Registers the marker component and its guide settings; the marker has no behaviour of its own, a
 * curved line reads its position.
 */
#include "Brightyard/Utils/CurvedLinePoint.h"

#include "Engine/Data/Components.h"

namespace Brightyard::Utils {

void CurvedLinePoint::Declare(Engine::Data::TypeDeclaration<CurvedLinePoint>& type) {
    type.Field("showGizmo", &CurvedLinePoint::showGizmo)
        .Field("gizmoSize", &CurvedLinePoint::gizmoSize)
        .Field("gizmoColor", &CurvedLinePoint::gizmoColor);
}

}  // namespace Brightyard::Utils

ENGINE_COMPONENT(Brightyard::Utils::CurvedLinePoint);
