#pragma once
// The UI raycast at a screen point over every canvas of the live scene: hit graphics,
// top-most first (screen canvases over world ones, higher sorting order first, later drawn
// first within a canvas).
#include <vector>

#include "Engine/UI/Canvas.h"

namespace Engine::Core {
class Scene;
}

namespace Engine::UI {

class UIRaycast {
public:
    // Clears `out` first; keeps its capacity.
    static void RaycastAll(const Math::Vector2& screenPoint, std::vector<RayHit>& out);
    // Sizes the hit search's own list for every canvas of the scene, shown or not.
    static void ReserveFor(const Core::Scene& scene);
    // The root canvases of the live scene, in creation order.
    static void RootCanvases(std::vector<Canvas*>& out);

private:
    static std::vector<Canvas*>& Scratch();
};

}  // namespace Engine::UI
