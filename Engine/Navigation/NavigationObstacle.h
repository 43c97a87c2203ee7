#pragma once
// Marks its object as an obstacle on the navigation mesh, with room for the agents' radius
// around it. Its footprint is cut into the mesh at scene load, shown or hidden, where it then
// stands, and blocks while the obstacle is shown and enabled: a machine's footprint closes when
// the machine appears (a standing agent is put on the nearest clear point) and opens again if
// it is hidden. The shape is found as for NavigationFloor.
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

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::Navigation
