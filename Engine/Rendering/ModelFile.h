#pragma once
// Models as glTF 2.0 files (assets/meshes/*.glb, or *.gltf with its buffers embedded): every
// triangle primitive of the default scene, placed by its node's transform, merged into one mesh
// of one sub-mesh, so a model is one draw. A primitive's colour is its vertex colours times its
// material's base colour, kept as the mesh's vertex colours; the renderer multiplies them by the
// drawing material's colour, so one white material draws every model as authored.
// glTF is right-handed with counter-clockwise fronts; the engine is left-handed with clockwise
// fronts: X is mirrored and the winding turned, so a model's front still faces +Z and its right
// side stays on its right.
// The file is read through the asset root's checks; nothing it names outside itself is read
// (external buffers and images are refused), and counts are bounded like mesh files'. A broken
// file does not load, with the file and the reason in the error.
#include <memory>
#include <string>

#include "Engine/Rendering/Mesh.h"

namespace Engine::Rendering {

struct ModelFile {
    // The mesh of the model at `path` (relative to the asset root), named after the file; null
    // with "path: reason" in `error`.
    static std::shared_ptr<const Mesh> Load(const std::string& path, std::string& error);
    // The same from the file's bytes; `binary` for the .glb container, else glTF's JSON form.
    static std::shared_ptr<Mesh> Read(const std::string& bytes, bool binary, std::string& error);
};

}  // namespace Engine::Rendering
