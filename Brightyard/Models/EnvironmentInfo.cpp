#include "Brightyard/Models/EnvironmentInfo.h"

#include "Engine/Data/Prefab.h"
#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Models {

void EnvironmentInfo::Declare(Engine::Data::TypeDeclaration<EnvironmentInfo>& type) {
    type.Field("floorColor", &EnvironmentInfo::floorColor)
        .Field("fogColor", &EnvironmentInfo::fogColor)
        .Field("environmentObject", &EnvironmentInfo::environmentObject)
        .Required()  // the yard's decor: a level without one is an empty plane
        .Field("groundColor", &EnvironmentInfo::groundColor)
        .Field("lawnColor", &EnvironmentInfo::lawnColor)
        .Field("leavesPrefabs", &EnvironmentInfo::leavesPrefabs);
}

}  // namespace Brightyard::Models
