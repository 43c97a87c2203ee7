#pragma once
// The asset loaders of the rendering types: textures and sprites from PNG files, meshes by
// built-in primitive name ("Box", "Quad", ...), from mesh files ("meshes/CarBody.json", see
// MeshFile.h) or from glTF models ("meshes/gate_post.glb", see ModelFile.h); materials load as
// JSON records of their fields.
// A picture may carry its sampling beside it, in a file named after it with ".json" added
// ("textures/road.png.json": {"wrapMode": "Repeat"}); without one it is bilinear and clamped.
// Registered when the engine library loads; registering again restores them after a test
// put a loader of its own in their place.
namespace Engine::Rendering {

class RenderingAssets {
public:
    static void RegisterLoaders();
};

}  // namespace Engine::Rendering
