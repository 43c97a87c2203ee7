/*
 * Sets the animator's Speed from the movement callbacks, using the animator and agent looked up
 * once in OnCreate.
 */
#include "Hollowpine/Examples/FreeroamWalker.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Navigation/NavigationAgent.h"

namespace Hollowpine::Examples {

namespace {

// A compile-time constant, so no move has to hash the name again.
constexpr std::uint32_t kSpeed = Engine::Animation::Animator::StringToHash("Speed");

}  // namespace

void FreeroamWalker::OnCreate() {
    // This override replaces the base's OnCreate, so the base's own setup runs only through this
    // call.
    FreeroamMovement::OnCreate();
    _animator = GetObject().FindComponent<Engine::Animation::Animator>();
    _walker = GetObject().FindComponent<Engine::Navigation::NavigationAgent>();
}

void FreeroamWalker::OnMove() {
    if (_animator && _walker) _animator->SetFloat(kSpeed, _walker->speed);
}

void FreeroamWalker::OnStop() {
    if (_animator) _animator->SetFloat(kSpeed, 0.0f);
}

void FreeroamWalker::Declare(Engine::Data::TypeDeclaration<FreeroamWalker>& type) {
    type.Base<FreeroamMovement>();
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::FreeroamWalker);
