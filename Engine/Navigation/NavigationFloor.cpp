/*
 * Works out the eight world corners of an object's navigation shape, for the mesh build to read. A
 * box collider comes first, then any other collider's bounds, then the given local box.
 */
#include "Engine/Navigation/NavigationFloor.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider.h"

namespace Engine::Navigation {

std::array<Math::Vector3, 8> NavigationBox(const Core::Object& object, const Math::Vector3& center,
                                           const Math::Vector3& size) {
    std::array<Math::Vector3, 8> corners{};
    auto fill = [&](const Math::Matrix4& toWorld, const Math::Vector3& middle,
                    const Math::Vector3& half) {
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the sides: i = 5 (binary 101) gives +x, -y, +z.
            const Math::Vector3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                                     (i & 4) ? 1.0f : -1.0f};
            corners[static_cast<size_t>(i)] =
                Math::Vector3(toWorld * Math::Vector4(middle + sign * half, 1.0f));
        }
    };
    const Core::Transform& transform = object.GetTransform();
    if (const auto* box = object.FindComponent<Physics::BoxCollider>()) {
        // The absolute value keeps the half size from going negative, which would swap corners and
        // break their bit order.
        fill(transform.LocalToWorldMatrix(), box->center, glm::abs(box->size) * 0.5f);
    } else if (const auto* collider = object.FindComponent<Physics::Collider>()) {
        const Rendering::Bounds bounds = collider->GetBounds();
        // The bounds go in with an identity matrix, as they are taken to be in world space
        // already.
        fill(Math::Matrix4(1.0f), bounds.center, bounds.extents);
    } else {
        fill(transform.LocalToWorldMatrix(), center, glm::abs(size) * 0.5f);
    }
    return corners;
}

std::array<Math::Vector3, 8> NavigationFloor::WorldCorners() const {
    return NavigationBox(GetObject(), center, size);
}

void NavigationFloor::Declare(Data::TypeDeclaration<NavigationFloor>& type) {
    type.Field("center", &NavigationFloor::center)
        .Range(-100000, 100000)
        .Field("size", &NavigationFloor::size)
        .Range(0, 10000);
}

}  // namespace Engine::Navigation

ENGINE_COMPONENT(Engine::Navigation::NavigationFloor);
