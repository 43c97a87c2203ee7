#pragma once
// The asset loaders of the rendering types: textures and sprites from PNG files, meshes by
// built-in primitive name ("Box", "Quad", ...) or from mesh files ("meshes/CarBody.json", see
// MeshFile.h); materials load as JSON records of their fields.
// Registered when the engine library loads; registering again restores them after a test
// put a loader of its own in their place.
namespace Engine::Rendering {

class RenderingAssets {
public:
    static void RegisterLoaders();
};

}  // namespace Engine::Rendering
