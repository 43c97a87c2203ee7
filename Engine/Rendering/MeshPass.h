#pragma once
// Draws the frame's mesh runs with the camera: the opaque ones in key order, then the
// blended ones farthest first without writing depth. Lit surfaces take the sun's shadow when
// a shadow map is handed over. Owns the programs: lit or unlit, textured or not, shadowed or
// not (lit ones only).
#include <string>

#include "Engine/Rendering/ShaderProgram.h"
#include "Engine/Rendering/ShadowFit.h"

namespace Engine::Rendering {

class GlState;
class MeshBatches;
struct DrawList;
struct MeshRun;

// The shadow as the mesh pass samples it.
struct ShadowView {
    unsigned map = 0;  // none: no shadows this frame
    ShadowFit fit;
    ShadowSettings settings;
};

class MeshPass {
public:
    // The shadow's filter (one tap, or four with softness) is built into the programs.
    bool Initialise(const ShadowSettings& shadows, std::string& error);
    void Free();

    // Binds the shadow map for the runs to sample; call once its pass is drawn, before the
    // screen is cleared.
    void BindShadowMap(const MeshBatches& batches, GlState& state, const ShadowView& shadow) const;
    // The opaque runs or the blended ones; shadowed when `shadow` names a map, which
    // BindShadowMap has bound.
    void Draw(const DrawList& list, const MeshBatches& batches, GlState& state,
              const ShadowView& shadow, bool transparent) const;

private:
    const ShaderProgram& ProgramFor(const MeshRun& run, bool shadowed) const;
    void SetFrame(const ShaderProgram& program, const DrawList& list,
                  const ShadowView& shadow) const;

    // [lit][textured][shadowed]; unlit ones are never shadowed.
    ShaderProgram _programs[2][2][2];
    bool _settleShadowMap = false;  // the driver is Mesa's llvmpipe (see BindShadowMap)
};

}  // namespace Engine::Rendering
