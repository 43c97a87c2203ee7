#pragma once
// A polyline drawn as a flat ribbon that faces the camera; its width and colour run from the
// start values at the first point to the end values at the last. Points are world positions,
// or local to the object when useWorldSpace is false. Below a screen canvas the ribbon lies
// flat on the screen over the world: world positions there are pixels, widths canvas units.
#include <span>
#include <vector>

#include "Engine/Rendering/Renderer.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

class QuadList;
struct ViewFrame;

class LineRenderer : public Renderer {
public:
    static void Declare(Data::TypeDeclaration<LineRenderer>& type);

    LineRenderer() : Renderer(RendererKind::Line) {}

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Math::Color startColor = Math::Colors::White;
    Math::Color endColor = Math::Colors::White;
    bool useWorldSpace = true;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, const Math::Vector3& position);
    Math::Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Math::Vector3> positions);
    const std::vector<Math::Vector3>& Positions() const { return _positions; }
    // Widths at parameter t in 0..1 along the points.
    float WidthAt(float t) const { return startWidth + (endWidth - startWidth) * t; }

    // The ribbon turned towards the camera, on the world layer ordered by its middle; nothing
    // without a camera. `alpha` fades its colours.
    void AppendRibbon(QuadList& out, const ViewFrame& view, float alpha = 1.0f) const;
    // The ribbon flat on the screen layer: points are pixels, widths canvas units of
    // `pixelsPerUnit` pixels, drawn in the canvas's sorting `order`.
    void AppendScreenRibbon(QuadList& out, float pixelsPerUnit, float alpha, int order) const;

private:
    // Appends the triangles; returns the points' middle.
    Math::Vector3 AppendTriangles(QuadList& out, const ViewFrame* view, float widthScale,
                                  float alpha) const;
    std::vector<Math::Vector3> _positions;
};

}  // namespace Engine::Rendering
