#pragma once
// A game manager that wants to hear of each finished drawing.
namespace Hollowpine::Scripts::Gameplay::Draw {
class DrawResult;
}

namespace Hollowpine::Scripts::Interfaces {

class IDrawableGame {
public:
    virtual ~IDrawableGame() = default;
    // After the result has built its mesh.
    virtual void OnDrawFinished(Gameplay::Draw::DrawResult& drawResult) = 0;
};

}  // namespace Hollowpine::Scripts::Interfaces
