#pragma once
// A perspective camera on its object: it looks along the object's +Z with its +Y up, in the
// left-handed world (+X on the right of the screen). Screen points are pixels with the origin
// at the bottom left and y up; the screen is the size the runner reports to the input.
#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/Ray.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

class Camera : public Core::Component {
public:
    static void Declare(Data::TypeDeclaration<Camera>& type);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Math::Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The active camera of the live scene tagged "MainCamera", else the first active one;
    // null when there is none.
    static Camera* Main();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Math::Matrix4 WorldToCameraMatrix() const;
    Math::Matrix4 ProjectionMatrix() const;
    Math::Matrix4 ViewProjectionMatrix() const {
        return ProjectionMatrix() * WorldToCameraMatrix();
    }

    // x, y in pixels; z is the distance in front of the camera along its forward axis
    // (negative behind it).
    Math::Vector3 WorldToScreenPoint(const Math::Vector3& world) const;
    // The point at screen (x, y) and distance z in front of the camera.
    Math::Vector3 ScreenToWorldPoint(const Math::Vector3& screen) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Math::Vector2& screen) const;
};

}  // namespace Engine::Rendering
