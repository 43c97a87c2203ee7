/*
 * Gives the object's direct children a random yaw or a random uniform scale, with a fresh draw for
 * each child, and registers both actions by name. The two methods do not depend on each other;
 * running one again replaces its earlier result rather than adding to it.
 */
#include "Brightyard/RandomChilds.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Random.h"

namespace Brightyard {

using Engine::Math::Random;

void RandomChilds::RandomRotationChilds() {
    // Pitch and roll are written as 0, so a tilt the child had is lost.
    for (Engine::Core::Transform* child : GetTransform().Children())
        child->SetEulerAngles({0.0f, Random::Range(randomRotationMin, randomRotationMax), 0.0f});
}

void RandomChilds::RandomScaleChilds() {
    // One draw fills the three axes, so a child stretched to 1, 2, 1 loses that shape.
    for (Engine::Core::Transform* child : GetTransform().Children())
        child->SetLocalScale(Engine::Math::Vector3(Random::Range(randomScaleMin, randomScaleMax)));
}

void RandomChilds::Declare(Engine::Data::TypeDeclaration<RandomChilds>& type) {
    type.Field("randomRotationMin", &RandomChilds::randomRotationMin)
        .Field("randomRotationMax", &RandomChilds::randomRotationMax)
        .Field("randomScaleMin", &RandomChilds::randomScaleMin)
        .Field("randomScaleMax", &RandomChilds::randomScaleMax)
        .Method("RandomRotationChilds", &RandomChilds::RandomRotationChilds)
        .Method("RandomScaleChilds", &RandomChilds::RandomScaleChilds);
}

}  // namespace Brightyard

ENGINE_COMPONENT(Brightyard::RandomChilds);
