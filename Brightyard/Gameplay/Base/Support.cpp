/*
 * Declares the component's tunable field, limited to 0 to 60, and exposes its private active flag
 * as state.
 */
#include "Brightyard/Gameplay/Base/Support.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Gameplay::Base {

void Support::Declare(Engine::Data::TypeDeclaration<Support>& type) {
    type.Field("timeSupport", &Support::timeSupport)
        .Range(0, 60)
        .State("IsActive", &Support::_isActive);
}

}  // namespace Brightyard::Gameplay::Base
