#pragma once
// Marks its object as an obstacle that the navigation mesh built at scene load leaves out,
// with room for the agents' radius around it. The shape is found as for NavigationFloor.
#include <array>

#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}  // namespace Engine::Data

namespace Engine::Navigation {

class NavigationObstacle : public Core::Component {
public:
    Math::Vector3 center{0.0f};
    Math::Vector3 size{1.0f};

    static void Declare(Data::TypeDeclaration<NavigationObstacle>& type);

    std::array<Math::Vector3, 8> WorldCorners() const;
};

}  // namespace Engine::Navigation
