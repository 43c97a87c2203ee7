#pragma once
// Easing curves: each maps a tween's time fraction in [0, 1] to its progress, exactly 0 at the
// start and exactly 1 at the end (Back and Elastic overshoot in between). Data files name a
// curve by its name ("OutQuad").
#include <optional>
#include <string_view>

namespace Engine::Tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress at time fraction t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);
// The curve of that exact name; none for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace Engine::Tween
