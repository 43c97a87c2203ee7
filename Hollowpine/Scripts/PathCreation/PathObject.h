#pragma once
// Lays an object out on a path: at _distance along it (clamped to its ends), with
// _updateRotation turned with the path, then shifted along its own right axis and by a world
// offset. The layout is part of building the scene: it is done once, when the object is
// created; in play the object is left to whatever moves it. To follow a path that changes,
// bind the path's onPathChanged to Place.
// The path's rotation has its up axis to the path's side; a _rotationOffset of 90 about z
// stands an object upright on a flat path.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Paths {
class PathSpline;
}

namespace Hollowpine::Scripts::PathCreation {

class PathObject : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<PathObject>& type);

    Engine::Core::Ref<Engine::Paths::PathSpline> _pathSpline;
    float _distance = 0.0f;
    float _horizontalDistance = 0.0f;
    bool _updateRotation = false;
    Engine::Math::Vector3 _positionOffset{0.0f};
    Engine::Math::Vector3 _rotationOffset{0.0f};
    // Editing aids for an editor's snapping; nothing here reads them.
    bool _enableSnap = false;
    float _snapDistance = 0.0f;
    float _snapHorizontalDistance = 0.0f;

    void OnCreate() override;
    // Places the object on its path now; nothing without a path.
    void Place();
};

}  // namespace Hollowpine::Scripts::PathCreation
