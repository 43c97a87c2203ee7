#pragma once
// A path placed in the scene: bezier control points local to its object, sampled into a
// world-space vertex path when first asked for. Changing the fields or moving the object
// takes effect at UpdatePath(), which rebuilds the path and raises onPathChanged, the signal
// path tools rebuild on.
#include <optional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/Event.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Paths/PathSpace.h"
#include "Engine/Paths/VertexPath.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Paths {

class PathSpline : public Core::Component {
public:
    static constexpr size_t kMaxPoints = 10000;
    static constexpr float kDefaultSpacing = 0.2f;

    // Anchors the path runs through, its handles placed for a smooth curve (autoHandles); or
    // every control point, anchor, handle, handle, anchor, ... (3k + 1 open, 3k closed).
    std::vector<Math::Vector3> points;
    bool autoHandles = true;
    bool isClosed = false;
    PathSpace space = PathSpace::XYZ;
    // A 3D path's up vector, in the object's space; flat paths take their plane's normal.
    Math::Vector3 up{0.0f, 1.0f, 0.0f};
    // The largest gap between two vertices.
    float vertexSpacing = kDefaultSpacing;
    Data::Event<> onPathChanged;

    static void Declare(Data::TypeDeclaration<PathSpline>& type);

    void OnCreate() override;

    // The current vertex path, in world space.
    const VertexPath& Path();
    // Rebuilds the path from the fields and the object's pose, then raises onPathChanged.
    void UpdatePath();

private:
    void Build();
    // The up vector of the path's plane or of its frame, in the object's space.
    Math::Vector3 LocalUp() const;

    std::optional<VertexPath> _path;
    int _vertexCount = 0;
    float _length = 0.0f;
};

}  // namespace Engine::Paths
