#pragma once
// Draws the live scene with OpenGL 3.3 core: lit and unlit meshes (sorted by program,
// texture and material so state changes stay few), skinned meshes, sprites, lines,
// billboards (particle systems' live particles as soft dots, and any component that is a
// BillboardSource), world canvases and, on top, screen canvases (lines below a screen canvas
// are drawn there too, in pixels). Needs a current context from
// Initialise() to Shutdown(); headless runs simply do not add it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Service.h"
#include "Engine/Rendering/BillboardSource.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/SpriteVertex.h"

namespace Engine::Core {
class Object;
}
namespace Engine::UI {
class Graphic;
}
namespace Engine::Particles {
class ParticleSystem;
}

namespace Engine::Rendering {

class Camera;
class LineRenderer;
class SpriteRenderer;

struct RenderStats {
    int drawCalls = 0;
    int programBinds = 0;
    int textureBinds = 0;
    int meshBinds = 0;
    int materialChanges = 0;
    int meshUploads = 0;
    int textureUploads = 0;
};

class RenderService : public Core::Service {
public:
    RenderService();
    ~RenderService() override;

    // Compiles the programs; false with the reason when the context cannot run them.
    bool Initialise(std::string& error);
    // Frees every graphics object; call while the context is still current.
    void Shutdown();
    // The framebuffer size in pixels.
    void SetViewport(int width, int height);

    void Render() override;
    const RenderStats& LastFrameStats() const { return _stats; }

private:
    struct Program {
        unsigned id = 0;
        int model = -1, normalMatrix = -1, viewProjection = -1, color = -1, uvTransform = -1;
        int lightDirection = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
        int fogColor = -1, fog = -1, texture = -1;
    };
    struct GpuMesh;
    struct GpuTexture;
    struct MeshDraw;
    struct FlatBatch;
    struct Walk;
    struct Context;

    GpuMesh* Prepare(const std::shared_ptr<const Mesh>& mesh);
    unsigned Prepare(const std::shared_ptr<const Texture>& texture);
    void Collect(Core::Object& object, Walk& walk, const Context& context);
    void AddGraphic(UI::Graphic& graphic, const Context& context);
    void AddSprite(const SpriteRenderer& sprite, const Walk& walk);
    void AddLine(const LineRenderer& line, const Walk& walk, const Context& context);
    void AddBillboards(const BillboardSource& source, const Walk& walk, float distance);
    void AddParticles(const Particles::ParticleSystem& system, const Walk& walk, float distance);
    void AddQuads(unsigned texture, const Walk& walk, float distance);
    void AddFlat(std::vector<FlatBatch>& batches, unsigned texture, size_t first, float distance,
                 int order);
    void DrawMeshes(const Camera& camera, bool transparent);
    void DrawFlat(const Math::Matrix4& viewProjection, std::vector<FlatBatch>& batches, bool fog,
                  const Math::Vector3& cameraPosition);
    void SetFrameUniforms(const Program& program, const Math::Matrix4& viewProjection,
                          const Math::Vector3& cameraPosition, bool fog);
    bool Build(Program& program, const char* defines, const char* vertex, const char* fragment,
               std::string& error);
    void UseProgram(const Program& program);
    void BindTexture(unsigned texture);
    void Sweep();

    bool _ready = false;
    int _width = 540;
    int _height = 960;
    Program _lit;
    Program _unlit;
    Program _flat;
    unsigned _flatVao = 0;
    unsigned _flatVbo = 0;
    size_t _flatCapacity = 0;
    unsigned _currentProgram = 0;
    unsigned _currentTexture = 0;
    unsigned _frame = 0;
    RenderStats _stats;

    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> _meshes;
    std::unordered_map<const Texture*, std::unique_ptr<GpuTexture>> _textures;
    // Per-frame lists, kept between frames so steady play does not allocate.
    std::vector<MeshDraw> _opaque;
    std::vector<MeshDraw> _transparent;
    std::vector<SpriteVertex> _flatVertices;
    std::vector<FlatBatch> _worldBatches;
    std::vector<FlatBatch> _screenBatches;
    std::vector<SpriteVertex> _scratch;
    std::vector<Billboard> _billboards;
    std::shared_ptr<const Texture> _particleTexture;  // a soft round dot
};

}  // namespace Engine::Rendering
