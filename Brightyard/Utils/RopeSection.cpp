/*
 * Registers a rope section's position and velocity as data fields and defines the constant section
 * resting at the origin.
 */
#include "Brightyard/Utils/RopeSection.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Utils {

const RopeSection RopeSection::zero{};

void RopeSection::Declare(Engine::Data::TypeDeclaration<RopeSection>& type) {
    type.Field("pos", &RopeSection::pos).Field("vel", &RopeSection::vel);
}

}  // namespace Brightyard::Utils
