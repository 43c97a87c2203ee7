#pragma once
// The flat triangles of a frame, three vertices each, in batches of one texture: sprites,
// lines, billboards and UI graphics. The world layer is drawn blended after the meshes,
// farthest batch first; the screen layer on top of everything, in pixels, by drawing order.
// Ties keep the order of adding. Clear keeps the capacity, so steady play allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Rendering/SpriteVertex.h"
#include "Engine/Rendering/Texture.h"

namespace Engine::Rendering {

enum class QuadLayer { World, Screen };

struct QuadBatch {
    std::shared_ptr<const Texture> texture;  // applied; white stands in for none
    std::uint32_t first = 0;                 // index of the first vertex
    std::uint32_t count = 0;
    float depth = 0.0f;  // world layer: along the camera's forward axis
    int order = 0;       // screen layer: the canvas's sorting order
};

class QuadList {
public:
    // Append triangles here, then Close them into a batch.
    std::vector<SpriteVertex>& Vertices() { return _vertices; }
    const std::vector<SpriteVertex>& Vertices() const { return _vertices; }
    size_t Mark() const { return _vertices.size(); }

    // Makes the vertices appended since `first` a batch of `layer`; it joins the layer's last
    // batch when it continues it with the same texture, depth and order.
    void Close(QuadLayer layer, const std::shared_ptr<const Texture>& texture, size_t first,
               float depth, int order);

    const std::vector<QuadBatch>& Batches(QuadLayer layer) const {
        return layer == QuadLayer::World ? _world : _screen;
    }
    // Puts both layers in drawing order.
    void Sort();
    void Clear();

private:
    std::vector<SpriteVertex> _vertices;
    std::vector<QuadBatch> _world;
    std::vector<QuadBatch> _screen;
};

}  // namespace Engine::Rendering
