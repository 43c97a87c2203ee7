#pragma once
// The tween entry points game code calls: Tweens::LocalJump(t, end, 1.0f, 1, 0.5f).WhenDone(f).
// Each goes to the live TweenManager (the service on the runtime); without one it logs an error
// and returns an inactive handle. Durations are seconds of scaled time.
// Kill by target matches the transform, fill target or key a tween was made for.
#include <concepts>
#include <functional>
#include <memory>
#include <span>

#include "Engine/Math/Vectors.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/IFillAmount.h"
#include "Engine/Tween/Options.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TweenHandle.h"

namespace Engine::Core {
class Transform;
}

namespace Engine::Tween {

class Tweens {
public:
    // World position.
    static TweenHandle Move(Core::Transform& target, const Math::Vector3& end, float duration);
    static TweenHandle LocalMove(Core::Transform& target, const Math::Vector3& end, float duration);
    // Eased straight to `end`, hopping `numJumps` times, each jumpPower above the line at its
    // middle and back on it at its end; lands exactly on `end`.
    static TweenHandle LocalJump(Core::Transform& target, const Math::Vector3& end, float jumpPower,
                                 int numJumps, float duration);
    // At constant speed from the current local position through `points` in order.
    static TweenHandle LocalPath(Core::Transform& target, std::span<const Math::Vector3> points,
                                 float duration, PathType type = PathType::Linear,
                                 PathMode mode = PathMode::Full3D, int resolution = 10);
    // To Euler degrees, the shortest way round.
    static TweenHandle Rotate(Core::Transform& target, const Math::Vector3& eulerDegrees,
                              float duration);
    static TweenHandle LocalRotate(Core::Transform& target, const Math::Vector3& eulerDegrees,
                                   float duration);
    // Local scale.
    static TweenHandle Scale(Core::Transform& target, const Math::Vector3& end, float duration);
    static TweenHandle Scale(Core::Transform& target, float end, float duration);
    // Shakes the local rotation by up to `strength` degrees per axis, `vibrato` swings a second,
    // each turned up to `randomness` degrees off the last, fading out; ends at the start rotation.
    static TweenHandle ShakeRotation(Core::Transform& target, float duration,
                                     const Math::Vector3& strength, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeRotation(Core::Transform& target, float duration,
                                     float strength = 90.0f, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);
    // The tween dies silently once `life` expires (pass the owner's life anchor).
    static TweenHandle FillAmount(IFillAmount& target, float end, float duration,
                                  std::weak_ptr<const char> life = {});
    // A component that offers a fill amount watches its own life.
    template <class T>
    requires std::derived_from<T, IFillAmount> && requires(const T& t) { t.Life(); }
    static TweenHandle FillAmount(T& target, const float end, const float duration) {
        return FillAmount(static_cast<IFillAmount&>(target), end, duration, target.Life());
    }
    // Any float: `target` is the key that Kill matches.
    static TweenHandle To(const void* target, std::function<float()> getter,
                          std::function<void(float)> setter, float end, float duration,
                          std::weak_ptr<const char> life = {});
    static Sequence CreateSequence();

    // Each returns how many running tweens it stopped.
    static int Kill(const Core::Transform& target, bool complete = false);
    static int Kill(const IFillAmount& target, bool complete = false);
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int ActiveCount();

    // The ease of tweens made from now on that set none; OutQuad until changed.
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);
};

}  // namespace Engine::Tween
