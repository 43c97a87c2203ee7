#pragma once
// Varies a group of props: gives each direct child a random yaw (its world rotation becomes a
// pure turn about Y) or a random uniform scale, from the configured ranges, on request (an
// editor button or a scene event).
#include "Engine/Core/Component.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard {

class RandomChilds : public Engine::Core::Component {
public:
    float randomRotationMin = 0.0f;
    float randomRotationMax = 360.0f;
    float randomScaleMin = 1.0f;
    float randomScaleMax = 1.0f;

    void RandomRotationChilds();
    void RandomScaleChilds();

    static void Declare(Engine::Data::TypeDeclaration<RandomChilds>& type);
};

}  // namespace Brightyard
