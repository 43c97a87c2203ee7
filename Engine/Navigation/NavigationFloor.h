#pragma once
// Marks its object as walkable floor for the navigation mesh built at scene load. The shape is
// the object's box collider (or the bounds of any other collider); without one, the box of
// `size` around `center` in the object's local units.
#include <array>

#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}  // namespace Engine::Data

namespace Engine::Navigation {

class NavigationFloor : public Core::Component {
public:
    Math::Vector3 center{0.0f};
    Math::Vector3 size{1.0f};

    static void Declare(Data::TypeDeclaration<NavigationFloor>& type);

    // The eight world corners of the shape (see NavigationBox).
    std::array<Math::Vector3, 8> WorldCorners() const;
};

// The world corners of an object's navigation box: its box collider, else its collider's
// bounds, else the given local box. Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z.
std::array<Math::Vector3, 8> NavigationBox(const Core::Object& object, const Math::Vector3& center,
                                           const Math::Vector3& size);

}  // namespace Engine::Navigation
