/*
 * Passes each static call to whatever manager TweenManager::Instance() returns at that moment and
 * keeps no state of its own. Calls that make a tween or set the default ease look the manager up
 * through Manager(), which logs when there is none. Calls that kill, count or read ask Instance()
 * directly and return a neutral value without logging. The simpler overloads convert their
 * arguments and call the fuller ones, so the missing manager is dealt with there.
 */
#include "Engine/Tween/Tweens.h"

#include "Engine/Platform/Log.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine::Tween {

namespace {

// The pointer is fetched anew for each call and never cached, so a manager that goes away between
// two calls is noticed by the next one. It can be null, and each caller has to test it.
TweenManager* Manager() {
    TweenManager* manager = TweenManager::Instance();
    if (!manager) Platform::Log::Error("No tween manager is running; the tween is ignored");
    return manager;
}

}  // namespace

TweenHandle Tweens::Move(Core::Transform& target, const Math::Vector3& end, const float duration) {
    TweenManager* manager = Manager();
    return manager ? manager->Move(target, end, duration) : TweenHandle{};
}

TweenHandle Tweens::LocalMove(Core::Transform& target, const Math::Vector3& end,
                              const float duration) {
    TweenManager* manager = Manager();
    return manager ? manager->LocalMove(target, end, duration) : TweenHandle{};
}

TweenHandle Tweens::LocalJump(Core::Transform& target, const Math::Vector3& end,
                              const float jumpPower, const int numJumps, const float duration) {
    TweenManager* manager = Manager();
    return manager ? manager->LocalJump(target, end, jumpPower, numJumps, duration) : TweenHandle{};
}

// The span is passed on without a copy here, so the points must stay valid at least until the call
// returns.
TweenHandle Tweens::LocalPath(Core::Transform& target, const std::span<const Math::Vector3> points,
                              const float duration, const PathType type, const PathMode mode,
                              const int resolution) {
    TweenManager* manager = Manager();
    return manager ? manager->LocalPath(target, points, duration, type, mode, resolution)
                   : TweenHandle{};
}

TweenHandle Tweens::Rotate(Core::Transform& target, const Math::Vector3& eulerDegrees,
                           const float duration) {
    TweenManager* manager = Manager();
    return manager ? manager->Rotate(target, eulerDegrees, duration) : TweenHandle{};
}

TweenHandle Tweens::LocalRotate(Core::Transform& target, const Math::Vector3& eulerDegrees,
                                const float duration) {
    TweenManager* manager = Manager();
    return manager ? manager->LocalRotate(target, eulerDegrees, duration) : TweenHandle{};
}

TweenHandle Tweens::Scale(Core::Transform& target, const Math::Vector3& end, const float duration) {
    TweenManager* manager = Manager();
    return manager ? manager->Scale(target, end, duration) : TweenHandle{};
}

// One number fills all three axes: 0.5 becomes (0.5, 0.5, 0.5).
TweenHandle Tweens::Scale(Core::Transform& target, const float end, const float duration) {
    return Scale(target, Math::Vector3{end}, duration);
}

TweenHandle Tweens::ShakeRotation(Core::Transform& target, const float duration,
                                  const Math::Vector3& strength, const int vibrato,
                                  const float randomness, const bool fadeOut) {
    TweenManager* manager = Manager();
    return manager
               ? manager->ShakeRotation(target, duration, strength, vibrato, randomness, fadeOut)
               : TweenHandle{};
}

TweenHandle Tweens::ShakeRotation(Core::Transform& target, const float duration,
                                  const float strength, const int vibrato, const float randomness,
                                  const bool fadeOut) {
    return ShakeRotation(target, duration, Math::Vector3{strength}, vibrato, randomness, fadeOut);
}

TweenHandle Tweens::FillAmount(IFillAmount& target, const float end, const float duration,
                               std::weak_ptr<const char> life) {
    TweenManager* manager = Manager();
    return manager ? manager->FillAmount(target, end, duration, std::move(life)) : TweenHandle{};
}

// Only the chosen branch of the conditional runs, so without a manager nothing is moved; the
// functions are then dropped on return, and the getter is never called.
TweenHandle Tweens::To(const void* target, std::function<float()> getter,
                       std::function<void(float)> setter, const float end, const float duration,
                       std::weak_ptr<const char> life) {
    TweenManager* manager = Manager();
    return manager ? manager->To(target, std::move(getter), std::move(setter), end, duration,
                                 std::move(life))
                   : TweenHandle{};
}

Sequence Tweens::CreateSequence() {
    TweenManager* manager = Manager();
    return manager ? manager->CreateSequence() : Sequence{};
}

int Tweens::Kill(const Core::Transform& target, const bool complete) {
    return Kill(static_cast<const void*>(&target), complete);
}

// The key is the address of the IFillAmount part, which can differ from the address of the whole
// object in a class with several bases. A caller of the void pointer overload has to pass this
// same address to match the same tweens.
int Tweens::Kill(const IFillAmount& target, const bool complete) {
    return Kill(static_cast<const void*>(&target), complete);
}

// With no manager there are no tweens to stop, so 0 is the true answer and no error is logged.
int Tweens::Kill(const void* target, const bool complete) {
    TweenManager* manager = TweenManager::Instance();
    return manager ? manager->Kill(target, complete) : 0;
}

int Tweens::KillAll(const bool complete) {
    TweenManager* manager = TweenManager::Instance();
    return manager ? manager->KillAll(complete) : 0;
}

int Tweens::ActiveCount() {
    const TweenManager* manager = TweenManager::Instance();
    return manager ? manager->ActiveCount() : 0;
}

// The fallback has to stay equal to the initial value of TweenManager::_defaultEase, or the answer
// would change just because a manager started.
Ease Tweens::DefaultEase() {
    const TweenManager* manager = TweenManager::Instance();
    return manager ? manager->DefaultEase() : Ease::OutQuad;
}

// The ease is stored in the manager, so a value set while none runs is not kept for a later one.
void Tweens::SetDefaultEase(const Ease ease) {
    if (TweenManager* manager = Manager()) manager->SetDefaultEase(ease);
}

}  // namespace Engine::Tween
