#pragma once
// The draw example's result: the ribbon, in its material, stands on the result root (the
// middle of its bottom edge on the root's origin) and pops up to its size.
#include <memory>

#include "Hollowpine/Scripts/Gameplay/Draw/DrawResult.h"

namespace Engine::Rendering {
class Material;
}

namespace Hollowpine::Examples {

class SolidDrawResult : public Scripts::Gameplay::Draw::DrawResult {
public:
    static void Declare(Engine::Data::TypeDeclaration<SolidDrawResult>& type);

    std::shared_ptr<const Engine::Rendering::Material> material;
    float popSeconds = 0.35f;

    Scripts::Helpers::PointsToMeshResult Create() override;
};

}  // namespace Hollowpine::Examples
