#pragma once
// A ring, or an arc of one, in the object's XY plane: the band of `thickness` centred on
// `radius`, from startAngle to endAngle (radians, 0 along +X, growing counter-clockwise).
// On a screen canvas the units are canvas units; elsewhere world units.
#include "Engine/UI/Graphic.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::UI {

class ArcDisc : public Graphic {
public:
    static void Declare(Data::TypeDeclaration<ArcDisc>& type);

    ArcDisc() { raycastTarget = false; }

    float radius = 0.5f;
    float thickness = 0.1f;
    float startAngle = 1.5707964f;  // straight up
    float endAngle = 7.853982f;     // a full turn later
    // Segments of a full turn; shorter arcs use their share.
    int segmentsPerTurn = 64;

    void Populate(std::vector<Rendering::SpriteVertex>& out, float pixelsPerUnit) override;
    bool HitRect(Rendering::Rect& out) const override;
};

}  // namespace Engine::UI
