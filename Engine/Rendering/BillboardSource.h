#pragma once
// Anything that draws many small camera-facing quads, such as a particle system: a component
// implementing this is asked for its billboards every frame and drawn blended, after the
// solid meshes, with one texture.
#include <memory>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Rendering/Texture.h"

namespace Engine::Rendering {

struct Billboard {
    Math::Vector3 position{0.0f};  // world
    float size = 1.0f;             // world units across
    Math::Color color = Math::Colors::White;
    float rotationDegrees = 0.0f;  // about the viewing axis
};

class BillboardSource {
public:
    // Appends this frame's billboards.
    virtual void CollectBillboards(std::vector<Billboard>& out) const = 0;
    virtual const std::shared_ptr<const Texture>& BillboardTexture() const {
        return Texture::White();
    }

protected:
    ~BillboardSource() = default;
};

}  // namespace Engine::Rendering
