#pragma once
// What one frame cost the graphics driver, counted by the renderer: tests and benchmarks
// read it to see that state changes stay few.
namespace Engine::Rendering {

struct RenderStats {
    int drawCalls = 0;
    long triangles = 0;  // drawn, every instance counted
    int programBinds = 0;
    int textureBinds = 0;
    int meshBinds = 0;
    int meshUploads = 0;
    int textureUploads = 0;
};

}  // namespace Engine::Rendering
