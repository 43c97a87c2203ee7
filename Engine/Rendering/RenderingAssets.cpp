/*
 * Turns asset paths into textures, sprites and meshes through three loader functions, handed to
 * the asset system once during static initialisation and again on request. A sprite is built on a
 * texture asked for by the same path, so it takes on that picture's sampling; a mesh path is
 * sorted by its ending. Failures return null with a reason in the error text, except for bad
 * sampling settings, which are only logged.
 */
#include "Engine/Rendering/RenderingAssets.h"

#include <filesystem>
#include <string>

#include "Engine/Data/Assets.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/MeshFile.h"
#include "Engine/Rendering/ModelFile.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/Texture.h"

namespace Engine::Rendering {

namespace {

// The initial values match the sampling of a picture that has no settings file.
struct TextureSettings {
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    static void Declare(Data::TypeDeclaration<TextureSettings>& type) {
        type.Field("filterMode", &TextureSettings::filterMode)
            .Field("wrapMode", &TextureSettings::wrapMode);
    }
};

std::shared_ptr<const Texture> LoadTexture(const std::string& path, std::string& error) {
    std::filesystem::path file;
    if (!Data::Assets::Locate(path, file, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    auto texture = Texture::Load(file, error);
    if (!texture) {
        error = path + ": " + error;
        return nullptr;
    }
    const std::string settingsPath = path + ".json";
    std::error_code missing;
    // The overload taking an error code does not throw, and a failed check reads as no settings
    // file.
    if (!std::filesystem::exists(Data::Assets::Resolve(settingsPath), missing)) return texture;
    TextureSettings settings;
    // Kept apart from the caller's error, since the load still succeeds when only the settings are
    // bad.
    std::string why;
    // A broken settings file leaves the picture as it would be without one.
    if (!Data::Assets::ReadRecordFile(settingsPath, Data::RecordOf<TextureSettings>(), &settings,
                                      why)) {
        Platform::Log::Error("{}; the picture keeps its default sampling", why);
        return texture;
    }
    texture->filterMode = settings.filterMode;
    texture->wrapMode = settings.wrapMode;
    return texture;
}

// The whole picture, pivot in the middle, 100 pixels to the world unit.
std::shared_ptr<const Sprite> LoadSprite(const std::string& path, std::string& error) {
    // Asks the asset system instead of calling LoadTexture, so a replaced texture loader serves
    // sprites as well.
    auto texture = Data::Assets::Load<Texture>(path, error);
    if (!texture) return nullptr;
    return Sprite::Create(std::move(texture));
}

// A built-in primitive by name, or a mesh or model file by its path.
std::shared_ptr<const Mesh> LoadMesh(const std::string& path, std::string& error) {
    // Endings are compared by exact case and before the primitive names, so Box.json is read as a
    // file and Box is looked up as a primitive.
    if (path.ends_with(".json")) return MeshFile::Load(path, error);
    if (path.ends_with(".glb") || path.ends_with(".gltf")) return ModelFile::Load(path, error);
    auto mesh = Primitives::Shared(path);
    if (!mesh)
        error = path +
                ": not a built-in mesh (Box, Sphere, LowSphere, Cylinder, Capsule, Plane, Quad, "
                "FillBox) nor a mesh file (.json) nor a model (.glb, .gltf)";
    return mesh;
}

// The initialiser runs for its side effect; the value itself is not read.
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
