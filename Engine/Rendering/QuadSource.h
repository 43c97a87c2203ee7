#pragma once
// Anything that lays out flat triangles of its own, such as a UI graphic standing in the world
// or a whole UI canvas: the renderer asks it once a frame, in scene order, to append them. A
// source that lays out its whole subtree (a canvas) is asked before anything else on its
// object; below it the renderer asks no other source and leaves the lines to it as well (a
// stroke on a screen canvas lies in that canvas's pixels).
namespace Engine::Rendering {

class QuadList;
struct ViewFrame;

class QuadSource {
public:
    virtual void EmitQuads(QuadList& out, const ViewFrame& view) = 0;
    virtual bool LaysOutSubtree() const { return false; }

protected:
    ~QuadSource() = default;
};

}  // namespace Engine::Rendering
