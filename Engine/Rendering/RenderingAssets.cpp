#include "Engine/Rendering/RenderingAssets.h"

#include <filesystem>
#include <string>

#include "Engine/Data/Assets.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/Texture.h"

namespace Engine::Rendering {

namespace {

std::shared_ptr<const Texture> LoadTexture(const std::string& path, std::string& error) {
    std::filesystem::path file;
    if (!Data::Assets::Locate(path, file, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    auto texture = Texture::Load(file, error);
    if (!texture) error = path + ": " + error;
    return texture;
}

// The whole picture, pivot in the middle, 100 pixels to the world unit.
std::shared_ptr<const Sprite> LoadSprite(const std::string& path, std::string& error) {
    auto texture = Data::Assets::Load<Texture>(path, error);
    if (!texture) return nullptr;
    return Sprite::Create(std::move(texture));
}

std::shared_ptr<const Mesh> LoadMesh(const std::string& path, std::string& error) {
    auto mesh = Primitives::Shared(path);
    if (!mesh) error = path + ": not a built-in mesh (Box, Sphere, Cylinder, Capsule, Plane, Quad)";
    return mesh;
}

const bool registered = [] {
    RenderingAssets::RegisterLoaders();
    return true;
}();

}  // namespace

void RenderingAssets::RegisterLoaders() {
    Data::Assets::RegisterLoader<Texture>(&LoadTexture);
    Data::Assets::RegisterLoader<Sprite>(&LoadSprite);
    Data::Assets::RegisterLoader<Mesh>(&LoadMesh);
}

}  // namespace Engine::Rendering
