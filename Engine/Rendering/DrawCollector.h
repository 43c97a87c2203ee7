#pragma once
// Walks the live scene once a frame and fills the draw list: mesh draws with their graphics
// copies prepared, sprites, lines and billboards as flat triangles, and whatever each quad
// source (a UI canvas) lays out. It knows the renderer's components and two interfaces,
// BillboardSource and QuadSource, and nothing above them.
#include <vector>

#include "Engine/Rendering/BillboardSource.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine::Core {
class Object;
class Scene;
}  // namespace Engine::Core

namespace Engine::Rendering {

class GpuResources;
class Renderer;
class SpriteRenderer;

class DrawCollector {
public:
    explicit DrawCollector(GpuResources& gpu) : _gpu(gpu) {}

    // Clears `out` and fills it from the scene's active objects.
    void Collect(const Core::Scene& scene, DrawList& out);

private:
    void Visit(Core::Object& object, bool belowQuadSource, DrawList& out);
    void AddMesh(Renderer& renderer, float depth, DrawList& out);
    void AddSprite(const SpriteRenderer& renderer, DrawList& out) const;
    void AddBillboards(const BillboardSource& source, float depth, DrawList& out);

    GpuResources& _gpu;
    std::vector<Billboard> _billboards;  // one source's, reused
};

}  // namespace Engine::Rendering
