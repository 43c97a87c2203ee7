#pragma once
// How a surface looks: a colour, a main texture with scale and offset, and the shading.
// Materials are shared by default; a renderer's GetMaterial() makes its own copy first, so
// changing one object's colour leaves the others alone.
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Data/Enum.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/Texture.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

enum class Shading { Lit, Unlit };
ENGINE_ENUM(Shading, Lit, Unlit)

class Material {
public:
    Material();
    Material(const Material& other);
    Material& operator=(const Material& other);

    std::string name;
    Math::Color color = Math::Colors::White;
    std::shared_ptr<const Texture> mainTexture;  // none samples white
    Math::Vector2 mainTextureScale{1.0f};
    Math::Vector2 mainTextureOffset{0.0f};
    Shading shading = Shading::Lit;
    // Blended over what is behind, drawn after the opaque surfaces, farthest first.
    bool transparent = false;
    // Both sides drawn: for flat generated meshes whose winding faces away from the camera.
    bool doubleSided = false;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
    // Material assets are JSON files of these fields ("materials/Grass.json").
    static void Declare(Data::TypeDeclaration<Material>& type);
    // Unique per material (copies get a new one): the renderer sorts draws by it.
    std::uint32_t Id() const { return _id; }

private:
    std::uint32_t _id;
};

}  // namespace Engine::Rendering
