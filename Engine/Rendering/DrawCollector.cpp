/*
 * Turns the scene into one frame's draw list. Collect first fixes the view and the light, then
 * walks the object tree from its roots; each visited object adds mesh draws to the opaque or
 * transparent list, and flat triangles to the shared quad batches. A quad batch is made by
 * appending vertices and then closing the range with its texture and depth. The quads are sorted
 * once, after the whole walk.
 */
#include "Engine/Rendering/DrawCollector.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Rendering/BlendShapeRenderer.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/GpuResources.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/QuadSource.h"
#include "Engine/Rendering/SpriteRenderer.h"

namespace Engine::Rendering {

using Math::Vector2;
using Math::Vector3;

void DrawCollector::Collect(const Core::Scene& scene, DrawList& out) {
    out.Clear();
    // The view must be filled before the walk, as sprites, billboards, lines and quad sources all
    // read it. Without a camera its camera pointer stays null, and Visit then takes quad sources
    // only.
    if (const Camera* camera = Camera::Main()) {
        const Core::Transform& t = camera->GetTransform();
        out.view = {camera, t.Position(), t.Right(), t.Up(), t.Forward()};
    }
    if (const Light* light = scene.FindComponent<Light>()) {
        out.lightDirection = light->GetTransform().Forward();
        out.lightColor = Vector3(light->color) * light->intensity;
    }
    for (const auto& object : scene.Objects()) {
        // Only roots start a visit; children are reached through their parents, so starting from
        // them too would draw them twice.
        if (!object->GetTransform().Parent()) Visit(*object, false, out);
    }
    out.quads.Sort();
}

void DrawCollector::Visit(Core::Object& object, bool belowQuadSource, DrawList& out) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.ActiveInHierarchy()) return;
    const ViewFrame& view = out.view;
    auto drawn = [](const Core::Component* c) { return !c->IsDestroyed() && c->Enabled(); };
    // Looks for a source that lays out its subtree before any component is handled, so the flag
    // holds for components listed ahead of it as well. It has then emitted its quads, and the main
    // loop below must not ask it again. From here down, other quad sources and lines are skipped,
    // while meshes, sprites and billboards are still drawn.
    if (!belowQuadSource) {
        for (const auto& component : object.Components()) {
            auto* source = dynamic_cast<QuadSource*>(component.get());
            if (source && drawn(component.get()) && source->LaysOutSubtree()) {
                source->EmitQuads(out.quads, view);
                belowQuadSource = true;
                break;
            }
        }
    }
    const bool hasCamera = view.camera != nullptr;
    // One depth, taken at the object's position, serves its meshes and billboards alike.
    const float depth = hasCamera ? view.Depth(object.GetTransform().Position()) : 0.0f;
    for (const auto& component : object.Components()) {
        Core::Component* c = component.get();
        if (!drawn(c)) continue;
        if (auto* source = dynamic_cast<QuadSource*>(c)) {
            if (!belowQuadSource) source->EmitQuads(out.quads, view);
            continue;
        }
        if (const auto* billboards = dynamic_cast<const BillboardSource*>(c)) {
            if (hasCamera) AddBillboards(*billboards, depth, out);
            continue;
        }
        auto* renderer = dynamic_cast<Renderer*>(c);
        if (!renderer || !hasCamera) continue;
        switch (renderer->Kind()) {
            case RendererKind::Line:
                if (!belowQuadSource)
                    static_cast<const LineRenderer*>(renderer)->AppendRibbon(out.quads, view);
                break;
            case RendererKind::Sprite:
                AddSprite(static_cast<const SpriteRenderer&>(*renderer), out);
                break;
            case RendererKind::Mesh:
            case RendererKind::SkinnedMesh:
                AddMesh(*renderer, depth, out);
                break;
        }
    }
    for (Core::Transform* child : object.GetTransform().Children())
        Visit(child->GetObject(), belowQuadSource, out);
}

void DrawCollector::AddMesh(Renderer& renderer, const float depth, DrawList& out) {
    // BakedMesh may compute the blend at this point, which is why the renderer is taken as
    // non-const. DrawnMesh can give a null pointer, so both the pointer and the mesh behind it are
    // checked.
    const std::shared_ptr<const Mesh>* mesh =
        renderer.Kind() == RendererKind::Mesh
            ? static_cast<const MeshRenderer&>(renderer).DrawnMesh()
            : &static_cast<BlendShapeRenderer&>(renderer).BakedMesh();
    if (!mesh || !*mesh || (*mesh)->vertices.empty()) return;
    const GpuMesh* gpu = _gpu.Prepare(*mesh);
    const auto& shadowShape = (*mesh)->shadowShape;
    // A simpler shape may replace the mesh in the shadow pass; it is prepared only when this
    // renderer casts shadows.
    const GpuMesh* standIn = renderer.castsShadow && shadowShape && !shadowShape->vertices.empty()
                                 ? _gpu.Prepare(shadowShape)
                                 : nullptr;
    const Math::Matrix4 model = renderer.GetTransform().LocalToWorldMatrix();
    const Bounds bounds = (*mesh)->GetBounds().Transformed(model);
    // A submesh beyond the last material is not drawn, nor is a material beyond the last submesh.
    const size_t count = std::min(gpu->subMeshes.size(), renderer.MaterialCount());
    for (size_t s = 0; s < count; ++s) {
        const Material* material = renderer.SharedMaterial(s).get();
        if (!material || gpu->subMeshes[s].second == 0) continue;
        const bool lit = material->shading == Shading::Lit;
        const unsigned texture = _gpu.Prepare(material->mainTexture);
        const bool textured = material->mainTexture && material->mainTexture->AppliedVersion();
        MeshDraw draw;
        draw.lit = lit;
        draw.textured = textured;
        draw.mesh = gpu;
        draw.subMesh = static_cast<std::uint32_t>(s);
        if (renderer.castsShadow) {
            draw.shadowMesh = standIn ? (s == 0 ? standIn : nullptr) : gpu;
            draw.shadowSubMesh = standIn ? 0 : static_cast<std::uint32_t>(s);
        }
        draw.material = material;
        draw.texture = texture;
        draw.model = model;
        draw.depth = depth;
        draw.bounds = bounds;
        // Depth in steps of 2 cm over 650 m, clamped: only near-to-far within a run.
        const auto nearness = static_cast<std::uint64_t>(std::clamp(depth * 50.0f, 0.0f, 32767.0f));
        // From the top bit down: unlit flag, 20 bits of texture, double-sided flag, vertex array,
        // 6 bits of submesh and 15 bits of nearness. In ascending order lit draws come first and
        // draws sharing a texture and mesh sit together, nearer ones ahead: depth 10 gives 500,
        // and anything past about 655 gives 32767. The masks keep a large value from spilling into
        // its neighbour's bits; the draw itself holds the full values.
        draw.key = (static_cast<std::uint64_t>(!lit) << 63) |
                   (static_cast<std::uint64_t>(texture & 0xFFFFF) << 43) |
                   (static_cast<std::uint64_t>(material->doubleSided) << 42) |
                   (static_cast<std::uint64_t>(gpu->vao & 0xFFFFF) << 21) |
                   (static_cast<std::uint64_t>(s & 0x3F) << 15) | nearness;
        (material->transparent ? out.transparent : out.opaque).push_back(draw);
    }
}

void DrawCollector::AddSprite(const SpriteRenderer& renderer, DrawList& out) const {
    const Sprite* sprite = renderer.sprite.get();
    if (!sprite) return;
    const ViewFrame& view = out.view;
    const Core::Transform& t = renderer.GetTransform();
    const Vector2 size = sprite->WorldSize();
    // The pivot is a fraction of the size: a 2 by 1 sprite with pivot (0.5, 0) spans x from -1 to
    // 1 and y from 0 to 1.
    const Vector2 low = -sprite->pivot * size, high = low + size;
    const Rect uv = sprite->UvRect();
    Vector2 uv0 = uv.Min(), uv1 = uv.Max();
    // Swapping texture coordinates mirrors the picture while the corners, and so the pivot, stay
    // in place.
    if (renderer.flipX) std::swap(uv0.x, uv1.x);
    if (renderer.flipY) std::swap(uv0.y, uv1.y);
    Math::Color color = renderer.color;
    if (const auto& material = renderer.SharedMaterial()) color *= material->color;
    auto corner = [&](const float x, const float y) {
        // A billboard sprite takes the object's position and scale but not its rotation; its
        // corners lie along the camera's right and up axes.
        if (!renderer.billboard) return t.TransformPoint({x, y, 0.0f});
        const Vector3 scale = t.LossyScale();
        return t.Position() + view.right * (x * scale.x) + view.up * (y * scale.y);
    };
    const SpriteVertex a{corner(low.x, low.y), uv0, color};
    const SpriteVertex b{corner(low.x, high.y), {uv0.x, uv1.y}, color};
    const SpriteVertex c{corner(high.x, high.y), uv1, color};
    const SpriteVertex d{corner(high.x, low.y), {uv1.x, uv0.y}, color};
    std::vector<SpriteVertex>& vertices = out.quads.Vertices();
    // Noted before appending, since Close needs the index where this sprite's six vertices begin.
    const size_t first = vertices.size();
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
    out.quads.Close(QuadLayer::World, sprite->texture, first, view.Depth(t.Position()), 0);
}

void DrawCollector::AddBillboards(const BillboardSource& source, const float depth, DrawList& out) {
    // Clearing keeps the capacity, so the buffer is reused from one source to the next.
    _billboards.clear();
    source.CollectBillboards(_billboards);
    // Returns before Close, so a source with nothing to show makes no empty batch.
    if (_billboards.empty()) return;
    const ViewFrame& view = out.view;
    std::vector<SpriteVertex>& vertices = out.quads.Vertices();
    const size_t first = vertices.size();
    for (const Billboard& b : _billboards) {
        const float half = b.size * 0.5f;
        const float angle = glm::radians(b.rotationDegrees);
        const float c = std::cos(angle) * half, s = std::sin(angle) * half;
        // Turns the camera's axes by the angle, already scaled to half the size: at 90 degrees
        // right becomes the camera's up, and up becomes its left.
        const Vector3 right = view.right * c + view.up * s;
        const Vector3 up = view.up * c - view.right * s;
        const SpriteVertex v0{b.position - right - up, {0, 0}, b.color};
        const SpriteVertex v1{b.position - right + up, {0, 1}, b.color};
        const SpriteVertex v2{b.position + right + up, {1, 1}, b.color};
        const SpriteVertex v3{b.position + right - up, {1, 0}, b.color};
        vertices.insert(vertices.end(), {v0, v1, v2, v0, v2, v3});
    }
    // One batch holds all of this source's quads under its object's depth; among themselves they
    // stay in the order the source gave.
    out.quads.Close(QuadLayer::World, source.BillboardTexture(), first, depth, 0);
}

}  // namespace Engine::Rendering
