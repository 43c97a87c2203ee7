#pragma once
// The tween service: it owns every tween in a pool and advances them once per frame with the
// scaled frame time, in the Animate step. Tweens read their start value when they start (after
// any delay), reach their end value exactly in the frame their time runs out and then run their
// completion callbacks, on the main thread. A callback may start, kill or complete any tweens,
// itself and all included. A tween whose target object is destroyed stops silently.
// Tweens are pooled: slots are recycled after the frame they end in, steps walk the live list
// and allocate nothing. Game code normally uses the Tweens facade, which calls Instance().
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "Engine/Core/Service.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TweenHandle.h"
#include "Engine/Tween/TweenRecord.h"

namespace Engine::Core {
class Object;
}

namespace Engine::Tween {

class TweenManager : public Core::Service {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager that is alive, or null.
    static TweenManager* Instance();

    void Animate(float deltaTime) override;
    // Tweens belong to the scene's objects: they all stop, uncompleted, with it.
    void SceneUnloading(Core::Scene& scene) override;

    TweenHandle Move(Core::Transform& target, const Math::Vector3& end, float duration);
    TweenHandle LocalMove(Core::Transform& target, const Math::Vector3& end, float duration);
    TweenHandle LocalJump(Core::Transform& target, const Math::Vector3& end, float jumpPower,
                          int numJumps, float duration);
    TweenHandle LocalPath(Core::Transform& target, std::span<const Math::Vector3> points,
                          float duration, PathType type, PathMode mode, int resolution);
    TweenHandle Rotate(Core::Transform& target, const Math::Vector3& eulerDegrees, float duration);
    TweenHandle LocalRotate(Core::Transform& target, const Math::Vector3& eulerDegrees,
                            float duration);
    TweenHandle Scale(Core::Transform& target, const Math::Vector3& end, float duration);
    TweenHandle ShakeRotation(Core::Transform& target, float duration,
                              const Math::Vector3& strength, int vibrato, float randomness,
                              bool fadeOut);
    TweenHandle FillAmount(IFillAmount& target, float end, float duration,
                           std::weak_ptr<const char> life);
    TweenHandle To(const void* target, std::function<float()> getter,
                   std::function<void(float)> setter, float end, float duration,
                   std::weak_ptr<const char> life);
    Sequence CreateSequence();

    // Kills the tweens whose target is `target`, those inside sequences included; returns
    // how many were running.
    int Kill(const void* target, bool complete);
    int KillAll(bool complete);
    int ActiveCount() const;

    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(const Ease ease) { _defaultEase = ease; }

    // Handle operations; each does nothing on an inactive handle.
    bool IsActive(TweenId id) const;
    void WithEase(TweenId id, Ease ease);
    void SetDelay(TweenId id, float seconds);
    void WithLoops(TweenId id, int loops, LoopType type);
    void AddOnComplete(TweenId id, Callback callback);
    void Kill(TweenId id, bool complete);
    float Duration(TweenId id) const;
    void Insert(TweenId sequence, TweenId tween, bool join);
    void AppendWait(TweenId sequence, float seconds);
    void AppendCall(TweenId sequence, Callback callback);

private:
    enum class Step { Running, Completed, Lost };

    TweenRecord& At(std::uint32_t index) const { return *_records[index]; }
    TweenRecord* Find(TweenId id) const;
    TweenId IdOf(std::uint32_t index) const;
    std::uint32_t Create(TweenKind kind, float duration);
    std::uint32_t CreateOn(TweenKind kind, Core::Transform& target, float duration);
    void Recycle(std::uint32_t index);
    void Compact();

    // Moves a tween to `time` seconds on its own clock (delay included); kEnd means its end.
    Step Goto(std::uint32_t index, float time);
    Step GotoSequence(std::uint32_t index, float time);
    // Goto, then ends the tween if that completed it or lost its target.
    void Advance(std::uint32_t index, float time);
    void Capture(TweenRecord& tween) const;
    void Apply(TweenRecord& tween, float progress) const;
    bool TargetAlive(const TweenRecord& tween) const;
    void Finish(std::uint32_t index);
    // The object a tween (or the first of a sequence's tweens) moves, while it lives; for logs.
    Core::Object* TargetObject(std::uint32_t index) const;
    void Stop(std::uint32_t index, bool complete);
    int KillTargeting(std::uint32_t index, const void* target, bool complete);
    int KillChildren(std::uint32_t sequence, const void* target, bool complete);
    bool CanInsert(TweenId sequence) const;
    void MarkKilled(std::uint32_t index);

    std::uint32_t _serial;
    std::vector<std::unique_ptr<TweenRecord>> _records;  // stable addresses across growth
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;  // top-level tweens, in creation order
    Ease _defaultEase = Ease::OutQuad;
};

}  // namespace Engine::Tween
