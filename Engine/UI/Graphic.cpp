/*
 * Carries a graphic's triangles from its local space into a shared quad list. The derived class
 * appends them in Populate, then AppendTo moves them into the world, fades them and closes them as
 * one batch. EmitQuads takes that same path for the world layer, with the fade gathered from the
 * object upwards.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Rendering/ViewFrame.h"
#include "Engine/UI/FadeGroup.h"
#include "Engine/UI/RectLayout.h"

namespace Engine::UI {

const std::shared_ptr<const Rendering::Texture>& Graphic::MainTexture() const {
    return Rendering::Texture::White();
}

bool Graphic::HitRect(Rendering::Rect& out) const {
    const RectLayout* rect = GetObject().FindComponent<RectLayout>();
    if (!rect) return false;
    out = rect->LocalRect();
    return true;
}

Rendering::Rect Graphic::LocalRect() const {
    if (const RectLayout* rect = GetObject().FindComponent<RectLayout>()) return rect->LocalRect();
    return {-50.0f, -50.0f, 100.0f, 100.0f};
}

void Graphic::AppendTo(Rendering::QuadList& out, const Rendering::QuadLayer layer,
                       const float pixelsPerUnit, const float alpha, const float depth,
                       const int order) {
    std::vector<Rendering::SpriteVertex>& vertices = out.Vertices();
    // The list may already hold other graphics' vertices; only those from this index on are
    // transformed and faded.
    const size_t first = vertices.size();
    Populate(vertices, pixelsPerUnit);
    // An image filled to 0 appends nothing, for example, and then no batch is closed.
    if (vertices.size() == first) return;
    const Math::Matrix4 toWorld = GetTransform().LocalToWorldMatrix();
    for (size_t i = first; i < vertices.size(); ++i) {
        Rendering::SpriteVertex& v = vertices[i];
        v.position = Math::Vector3(toWorld * Math::Vector4(v.position, 1.0f));
        v.color.a *= alpha;
    }
    // MainTexture is asked after Populate, so an override may return a texture that Populate has
    // just chosen.
    out.Close(layer, MainTexture(), first, depth, order);
}

void Graphic::EmitQuads(Rendering::QuadList& out, const Rendering::ViewFrame& view) {
    if (!view.camera) return;
    AppendTo(out, Rendering::QuadLayer::World, 1.0f, FadeGroup::AlphaFrom(GetObject()),
             view.Depth(GetTransform().Position()), 0);
}

void Graphic::Declare(Data::TypeDeclaration<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace Engine::UI
