#pragma once
// The base of everything drawn in the world: a list of material slots (one per sub-mesh).
// SharedMaterial() is the material as assigned, possibly shared with other renderers;
// GetMaterial() gives this renderer its own copy on first use and returns that from then on.
// Nothing here needs a graphics context.
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Rendering/Material.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

enum class RendererKind { Mesh, SkinnedMesh, Sprite, Line };

class Renderer : public Core::Component {
public:
    explicit Renderer(RendererKind kind) : _kind(kind) {}

    RendererKind Kind() const { return _kind; }

    // Whether its meshes darken what lies beyond them from the sun; off for shapes lying flat
    // on what they would shade, whose shadow no one sees.
    bool castsShadow = true;

    size_t MaterialCount() const { return _materials.size(); }
    // This renderer's own copy of slot `index` (made on first call); a default material when
    // the slot is empty.
    Material& GetMaterial(size_t index = 0);
    // The assigned material; null for an empty slot.
    const std::shared_ptr<const Material>& SharedMaterial(size_t index = 0) const;
    void SetSharedMaterial(std::shared_ptr<const Material> material, size_t index = 0);
    void SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials);
    // Whether slot `index` holds this renderer's own copy.
    bool HasInstance(size_t index = 0) const;

    static void Declare(Data::TypeDeclaration<Renderer>& type);

private:
    void Grow(size_t count);
    RendererKind _kind;
    // What draws, slot by slot: the instance once there is one.
    std::vector<std::shared_ptr<const Material>> _materials;
    std::vector<std::shared_ptr<Material>> _instances;
};

}  // namespace Engine::Rendering
