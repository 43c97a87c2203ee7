/*
 * Rewrites the object's world rotation from the configured Euler degrees in every after-frame
 * step, so a parent's turn is overridden and a changed field is taken up there.
 */
#include "Brightyard/Utils/FixedWorldRotation.h"

#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"

namespace Brightyard::Utils {

void FixedWorldRotation::OnAfterFrame() {
    GetTransform().SetRotation(Engine::Math::Euler(rotation));
}

void FixedWorldRotation::Declare(Engine::Data::TypeDeclaration<FixedWorldRotation>& type) {
    type.Field("rotation", &FixedWorldRotation::rotation);
}

}  // namespace Brightyard::Utils

ENGINE_COMPONENT(Brightyard::Utils::FixedWorldRotation);
