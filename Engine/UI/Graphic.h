#pragma once
// Something visible on a canvas (or, without one, flat in the world): it fills a list of
// triangles in its object's local space each time it is drawn, and it can be a target of
// UI raycasts. Everything here is processor-side, so layout and hit tests run headless.
// Below a canvas, the canvas hands it to the renderer; without one it hands itself over, on
// the world layer at its object's depth, one pixel per unit, faded by the groups above it.
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/QuadList.h"
#include "Engine/Rendering/QuadSource.h"
#include "Engine/Rendering/Rect.h"
#include "Engine/Rendering/SpriteVertex.h"
#include "Engine/Rendering/Texture.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::UI {

class Graphic : public Core::Component, public Rendering::QuadSource {
public:
    static void Declare(Data::TypeDeclaration<Graphic>& type);

    Math::Color color = Math::Colors::White;
    bool raycastTarget = true;

    // Appends triangles, three vertices each; `pixelsPerUnit` is how many screen pixels one
    // local unit covers (text rasterises at that size).
    virtual void Populate(std::vector<Rendering::SpriteVertex>& out, float pixelsPerUnit) = 0;
    virtual const std::shared_ptr<const Rendering::Texture>& MainTexture() const;
    // The local rectangle raycasts test: the RectLayout's, or none (false).
    virtual bool HitRect(Rendering::Rect& out) const;
    // The RectLayout's local rectangle, or a 100 x 100 square around the origin.
    Rendering::Rect LocalRect() const;

    // Populates, carries the triangles into the world and closes them into a batch.
    void AppendTo(Rendering::QuadList& out, Rendering::QuadLayer layer, float pixelsPerUnit,
                  float alpha, float depth, int order);
    void EmitQuads(Rendering::QuadList& out, const Rendering::ViewFrame& view) override;
};

}  // namespace Engine::UI
