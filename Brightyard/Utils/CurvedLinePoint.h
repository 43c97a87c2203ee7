#pragma once
// A marker that a curved line passes through: the line takes the markers on its object and its
// active children, in hierarchy order. The guide settings are for editors; nothing here draws.
#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Utils {

class CurvedLinePoint : public Engine::Core::Component {
public:
    bool showGizmo = true;
    float gizmoSize = 0.1f;
    Engine::Math::Color gizmoColor{1.0f, 0.0f, 0.0f, 0.5f};

    static void Declare(Engine::Data::TypeDeclaration<CurvedLinePoint>& type);
};

}  // namespace Brightyard::Utils
