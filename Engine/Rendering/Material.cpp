/*
 * Gives each constructed material its own id from one process-wide counter, copies the visible
 * properties without that id, and declares the fields an asset may set.
 */
#include "Engine/Rendering/Material.h"

#include <atomic>

#include "Engine/Data/TypeDeclaration.h"

namespace Engine::Rendering {

namespace {
// The atomic increment gives materials built on different threads different ids; the first is 1.
std::uint32_t NextId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}
}  // namespace

Material::Material() : _id(NextId()) {}

// Fields are listed by hand because the id must not be copied. A new field has to be added here
// and in operator=, or copies lose it.
Material::Material(const Material& other)
    : name(other.name),
      color(other.color),
      mainTexture(other.mainTexture),
      mainTextureScale(other.mainTextureScale),
      mainTextureOffset(other.mainTextureOffset),
      shading(other.shading),
      transparent(other.transparent),
      doubleSided(other.doubleSided),
      _id(NextId()) {}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    name = other.name;
    color = other.color;
    mainTexture = other.mainTexture;
    mainTextureScale = other.mainTextureScale;
    mainTextureOffset = other.mainTextureOffset;
    shading = other.shading;
    transparent = other.transparent;
    doubleSided = other.doubleSided;
    return *this;  // keeps its own id: it is still the same material
}

// The name and the id are not declared as fields.
void Material::Declare(Data::TypeDeclaration<Material>& type) {
    type.Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("mainTextureScale", &Material::mainTextureScale)
        .Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("shading", &Material::shading)
        .Field("transparent", &Material::transparent)
        .Field("doubleSided", &Material::doubleSided);
}

}  // namespace Engine::Rendering
