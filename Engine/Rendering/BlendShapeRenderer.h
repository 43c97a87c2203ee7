#pragma once
// A renderer whose mesh carries blend shapes with weights 0..100. The blended mesh is
// computed on the processor, and only when a weight (or the source mesh) changed, so a fill
// level that moves every frame costs one blend per frame and a still one costs nothing.
#include <memory>
#include <vector>

#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

class BlendShapeRenderer : public Renderer {
public:
    static void Declare(Data::TypeDeclaration<BlendShapeRenderer>& type);

    // Weights for a few blend shapes are kept from the start: a first write in play allocates
    // nothing.
    BlendShapeRenderer() : Renderer(RendererKind::SkinnedMesh) { _weights.reserve(4); }

    std::shared_ptr<const Mesh> sharedMesh;

    int BlendShapeCount() const;
    // Clamped to 0..100; an index outside the mesh's shapes is ignored.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // The source mesh with the weighted shapes added; rebuilt here when stale.
    const std::shared_ptr<const Mesh>& BakedMesh();
    // How many times the blend was computed (tests watch that still weights cost nothing).
    int BakeCount() const { return _bakeCount; }

private:
    std::vector<float> _weights;
    std::shared_ptr<Mesh> _baked;
    std::shared_ptr<const Mesh> _bakedView;  // _baked, as the renderer takes it
    const Mesh* _bakedSource = nullptr;
    std::uint64_t _bakedSourceVersion = 0;
    bool _dirty = true;
    int _bakeCount = 0;
};

}  // namespace Engine::Rendering
