#include "Brightyard/Gameplay/CustomCamera.h"

namespace Brightyard::Gameplay {

CustomCamera* CustomCamera::Instance() {
    return nullptr;
}
void CustomCamera::ShowTarget(Engine::Core::Transform&, float) {}
void CustomCamera::ShowTargets(float, std::span<Engine::Core::Transform* const>) {}
void CustomCamera::SetIsEnd(const bool isEnd) {
    _isEnd = isEnd;
}
Engine::Core::Transform* CustomCamera::ShowTargetTransform() const {
    return nullptr;
}
void CustomCamera::Awake() {}
void CustomCamera::LateUpdate() {}
void CustomCamera::OnDestroy() {}

}  // namespace Brightyard::Gameplay
