#pragma once
// Renders the depth of the frame's shadow casters as the sun sees them, into a map fitted
// to the camera's view (ShadowFit). Surfaces facing the sun are culled, so what a caster
// writes is its far side: lit faces never meet their own depth (no acne) and a shadow starts
// where its caster stands (no gap). Two-sided surfaces are drawn as they are, pushed back by
// a slope-scaled offset. The map is made at the settings' size on first use.
#include <string>

#include "Engine/Rendering/MeshPass.h"
#include "Engine/Rendering/ShaderProgram.h"

namespace Engine::Rendering {

class GlState;
class MeshBatches;
struct DrawList;

class ShadowPass {
public:
    bool Initialise(std::string& error);
    void Free();

    // Fits the sun's view into `out` and makes the map; false, with the map left 0, when
    // there is no shadow this frame (settings off, no camera or no sun).
    bool Fit(const DrawList& list, const ShadowSettings& settings, float aspect, ShadowView& out);
    // Draws the casters' runs into the map `Fit` chose and names it in `out`; leaves
    // framebuffer 0 bound and the viewport to the caller.
    void Draw(const MeshBatches& batches, GlState& state, ShadowView& out) const;

private:
    bool MakeMap(int size);

    ShaderProgram _program;
    unsigned _framebuffer = 0;
    unsigned _map = 0;
    int _size = 0;
};

}  // namespace Engine::Rendering
