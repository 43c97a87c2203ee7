/*
 * Picks the camera to draw with and converts between world space and screen pixels. The matrices
 * are built afresh from the object's transform, the lens fields and the current screen size on
 * each call, so no cached matrix can go stale. Only the choice of main camera is kept between
 * calls.
 */
#include "Engine/Rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Components.h"
#include "Engine/Input/Input.h"

namespace Engine::Rendering {

using Math::Vector3;
using Math::Vector4;

Camera* Camera::Main() {
    if (!Core::Runtime::Exists()) return nullptr;
    // Kept between calls; looked up again only when it stops being usable.
    static Core::Ref<Camera> cached;
    if (Camera* camera = cached.Get(); camera && camera->IsActiveAndEnabled()) return camera;
    const Core::Scene& scene = Core::Runtime::Instance().ActiveScene();
    Camera* first = nullptr;
    // A tagged camera ends the search at once; an untagged one is only remembered if it is the
    // first, and the loop goes on in case a tagged one follows.
    for (const auto& object : scene.Objects()) {
        if (!object->ActiveInHierarchy()) continue;
        Camera* camera = object->FindComponent<Camera>();
        if (!camera || !camera->Enabled()) continue;
        if (object->HasTag("MainCamera")) {
            first = camera;
            break;
        }
        if (!first) first = camera;
    }
    // A null result is stored too, and the next call then searches again.
    cached = first;
    return first;
}

int Camera::PixelWidth() const {
    // At least one pixel, so that Aspect and the screen conversions never divide by zero.
    return std::max(Input::Input::ScreenSize().x, 1);
}

int Camera::PixelHeight() const {
    return std::max(Input::Input::ScreenSize().y, 1);
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Math::Matrix4 Camera::WorldToCameraMatrix() const {
    const Core::Transform& t = GetTransform();
    const Vector3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

Math::Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4{world, 1.0f};
    const Vector4 clip = ProjectionMatrix() * view;
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const float ndcX = clip.x / w, ndcY = clip.y / w;
    // Maps -1..1 to pixels: 0.5 on an 800 pixel wide screen gives 600. The third value is
    // view-space distance, not clip depth, so the result can go straight back into
    // ScreenToWorldPoint.
    return {(ndcX * 0.5f + 0.5f) * static_cast<float>(PixelWidth()),
            (ndcY * 0.5f + 0.5f) * static_cast<float>(PixelHeight()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float ndcX = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    // Half the view's height at distance 1: with 60 degrees it is about 0.577, so at distance 10
    // the top edge lies 5.77 above the centre.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // In view space the point at depth z projects to ndc = (x / (z tan * aspect), y / (z tan)).
    const Vector3 view{ndcX * screen.z * tanHalf * Aspect(), ndcY * screen.z * tanHalf, screen.z};
    const Core::Transform& t = GetTransform();
    return t.Position() + t.Right() * view.x + t.Up() * view.y + t.Forward() * view.z;
}

Ray Camera::ScreenPointToRay(const Math::Vector2& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
    const Vector3 farPoint = ScreenToWorldPoint({screen, nearClipPlane + 1.0f});
    // Away from the screen's centre the two points are more than one unit apart, so the difference
    // must be normalized.
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::Declare(Data::TypeDeclaration<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace Engine::Rendering

ENGINE_COMPONENT(Engine::Rendering::Camera);
