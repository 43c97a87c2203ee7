#pragma once
// One pooled tween slot, owned by the TweenManager; game code sees it only through handles.
// The vectors keep their capacity across reuse, so a recycled slot allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Math/Vectors.h"
#include "Engine/Tween/Callback.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Options.h"
#include "Engine/Tween/TweenId.h"

namespace Engine::Core {
class Transform;
}

namespace Engine::Tween {

class IFillAmount;

enum class TweenKind : std::uint8_t {
    Move,
    LocalMove,
    LocalJump,
    LocalPath,
    Rotate,
    LocalRotate,
    Scale,
    ShakeRotation,
    Fill,
    Float,
    Callback,
    Sequence,
};

enum class TweenState : std::uint8_t { Free, Alive, Completed, Killed };

struct TweenRecord {
    struct Child {
        std::uint32_t index;
        float start;  // seconds into the parent sequence
    };

    std::uint32_t generation = 1;
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Callback;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    bool started = false;
    bool watchesLife = false;
    std::uint32_t parent = TweenId::kNone;  // the sequence that drives it
    int loops = 1;
    float delay = 0.0f;
    float duration = 0.0f;  // one loop; for a sequence, its whole timeline
    float elapsed = 0.0f;   // top-level clock, delay included

    // What Kill(target) matches, and the anchor whose expiry means the target is gone.
    const void* key = nullptr;
    std::weak_ptr<const char> life;
    Core::Transform* transform = nullptr;
    IFillAmount* fill = nullptr;
    std::function<float()> getter;
    std::function<void(float)> setter;

    Math::Vector3 from{0.0f};
    Math::Vector3 to{0.0f};
    Math::Quaternion fromRotation = Math::Identity;
    Math::Quaternion toRotation = Math::Identity;
    float jumpPower = 0.0f;
    int jumps = 1;
    PathType pathType = PathType::Linear;
    int resolution = 10;
    // Path: the control points, the first one being the start position (filled at start);
    // samples is the polyline walked at constant speed, lengths its running length.
    // Shake: samples holds the Euler offsets of each vibration, zero at both ends.
    std::vector<Math::Vector3> points;
    std::vector<Math::Vector3> samples;
    std::vector<float> lengths;

    std::vector<Callback> onComplete;

    // Sequence layout.
    std::vector<Child> children;
    float lastStart = 0.0f;

    // Span inside a parent timeline: delay and every loop (endless loops count once there).
    float Span() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
};

}  // namespace Engine::Tween
