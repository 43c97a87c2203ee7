/*
 * Lets DrawResult build the mesh, then applies the material, shifts the object to stand on its
 * origin and tweens its scale up from a small start.
 */
#include "Hollowpine/Examples/SolidDrawResult.h"

#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Tween/Tweens.h"

namespace Hollowpine::Examples {

Scripts::Helpers::PointsToMeshResult SolidDrawResult::Create() {
    Scripts::Helpers::PointsToMeshResult result = DrawResult::Create();
    if (!result.Mesh) return result;
    if (material) SetResultMaterial(material);
    const Engine::Rendering::Bounds& bounds = result.Mesh->GetBounds();
    Engine::Core::Transform& self = GetTransform();
    // Read before the pop shrinks the object, as it is also the size the tween ends at.
    const Engine::Math::Vector3 scale = self.LocalScale();
    // Bounds are in mesh units, so the shift is multiplied by the scale: a bottom at y -0.5 under
    // scale 2 raises the object by 1.
    const Engine::Math::Vector3 standPoint{bounds.center.x, bounds.Min().y, bounds.center.z};
    self.SetLocalPosition(-standPoint * scale);
    if (popSeconds > 0.0f) {
        // Not from 0: a collider of no size at all is not a shape the physics can keep.
        self.SetLocalScale(scale * 0.05f);
        Engine::Tween::Tweens::Scale(self, scale, popSeconds)
            .WithEase(Engine::Tween::Ease::OutBack);
    }
    return result;
}

void SolidDrawResult::Declare(Engine::Data::TypeDeclaration<SolidDrawResult>& type) {
    type.Base<Scripts::Gameplay::Draw::DrawResult>()
        .Field("material", &SolidDrawResult::material)
        .Field("popSeconds", &SolidDrawResult::popSeconds);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::SolidDrawResult);
