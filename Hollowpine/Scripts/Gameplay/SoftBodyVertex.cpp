/*
 * Declares the five data members of a point mass by name, so the spring state that Shake updates
 * sits beside the vertex's index and start position.
 */
#include "Hollowpine/Scripts/Gameplay/SoftBodyVertex.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Scripts::Gameplay {

void SoftBodyVertex::Declare(Engine::Data::TypeDeclaration<SoftBodyVertex>& type) {
    type.Field("ID", &SoftBodyVertex::ID)
        .Field("Vertex", &SoftBodyVertex::Vertex)
        .Field("Position", &SoftBodyVertex::Position)
        .Field("Velocity", &SoftBodyVertex::Velocity)
        .Field("Force", &SoftBodyVertex::Force);
}

}  // namespace Hollowpine::Scripts::Gameplay
