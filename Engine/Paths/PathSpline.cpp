/*
 * Turns the component's points into a world-space vertex path and keeps it. OnCreate and Path()
 * build only when there is none yet, while UpdatePath always rebuilds and then signals its
 * listeners. Build checks the fields first and logs what it can't use, but fills the optional on
 * both branches, which is why Path() can dereference it without a further test.
 */
#include "Engine/Paths/PathSpline.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Platform/Log.h"

namespace Engine::Paths {

using Math::Vector3;

Vector3 PathSpline::LocalUp() const {
    switch (space) {
        case PathSpace::XY:
            return {0.0f, 0.0f, -1.0f};  // towards a camera looking along +z
        case PathSpace::XZ:
            return Math::Up;
        case PathSpace::XYZ:
            break;
    }
    // A zero vector has no direction to offer, so Math::Up replaces it.
    return glm::dot(up, up) > 0.0f ? up : Math::Up;
}

void PathSpline::OnCreate() {
    if (!_path) Build();
}

const VertexPath& PathSpline::Path() {
    if (!_path) Build();
    return *_path;
}

void PathSpline::UpdatePath() {
    // Built before the event is raised, so a listener that calls Path() gets the new curve.
    Build();
    onPathChanged.Invoke();
}

void PathSpline::Build() {
    const Core::Transform& transform = GetTransform();
    const std::string where = GetObject().Path();
    const size_t needed = autoHandles ? (isClosed ? 3 : 2) : (isClosed ? 6 : 4);
    const bool valid =
        points.size() <= kMaxPoints &&
        (autoHandles ? points.size() >= needed
                     : BezierPath::IsValidControlPointCount(points.size(), isClosed));
    if (!valid) {
        Platform::Log::Error(
            "PathSpline {}: points: {} points do not make {} {} path ({}); the path is the "
            "object's position",
            where, points.size(), isClosed ? "a closed" : "an open",
            autoHandles ? "smooth" : "bezier",
            autoHandles
                ? fmt::format("{} to {} anchors", needed, kMaxPoints)
                : (isClosed ? "3k control points, k >= 2" : "3k + 1 control points, k >= 1"));
        // One vertex at the object's position meets VertexPath's minimum of one point, so callers
        // still get a path to query.
        const Vector3 position = transform.Position();
        _path.emplace(std::span<const Vector3>(&position, 1), false, space,
                      transform.TransformDirection(LocalUp()));
    } else {
        float spacing = vertexSpacing;
        // Written as a negated >= so that NaN, which fails the comparison, also falls back to the
        // default.
        if (!(spacing >= VertexPath::kMinSpacing)) {
            Platform::Log::Error(
                "PathSpline {}: vertexSpacing must be at least {} (got {}); {} is used", where,
                VertexPath::kMinSpacing, vertexSpacing, kDefaultSpacing);
            spacing = kDefaultSpacing;
        }
        // Made in local space and transformed afterwards, so flattening acts on the object's own
        // plane; flattening world points would squash the path of a tilted object.
        const BezierPath local = autoHandles ? BezierPath::ThroughAnchors(points, isClosed, space)
                                             : BezierPath(points, isClosed, space);
        _path.emplace(local.Transformed(transform.LocalToWorldMatrix()), spacing,
                      transform.TransformDirection(LocalUp()));
    }
    _vertexCount = static_cast<int>(_path->NumPoints());
    _length = _path->Length();
}

void PathSpline::Declare(Data::TypeDeclaration<PathSpline>& type) {
    type.Field("points", &PathSpline::points)
        .Field("autoHandles", &PathSpline::autoHandles)
        .Field("isClosed", &PathSpline::isClosed)
        .Field("space", &PathSpline::space)
        .Field("up", &PathSpline::up)
        .Field("vertexSpacing", &PathSpline::vertexSpacing)
        .Field("onPathChanged", &PathSpline::onPathChanged)
        .State("_vertexCount", &PathSpline::_vertexCount)
        .State("_length", &PathSpline::_length)
        .Method("UpdatePath", &PathSpline::UpdatePath);
}

}  // namespace Engine::Paths

ENGINE_COMPONENT(Engine::Paths::PathSpline);
