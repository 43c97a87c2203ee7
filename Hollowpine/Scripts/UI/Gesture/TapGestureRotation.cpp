/*
 * Moves its rect round a circle, placing it from the current angle and then advancing the angle
 * for the next frame.
 */
#include "Hollowpine/Scripts/UI/Gesture/TapGestureRotation.h"

#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Scalar.h"
#include "Engine/UI/RectLayout.h"

namespace Hollowpine::Scripts::UI::Gesture {

void TapGestureRotation::OnStart() {
    _rectTransform = GetObject().FindComponent<Engine::UI::RectLayout>();
}

void TapGestureRotation::OnFrame() {
    if (Engine::UI::RectLayout* rect = _rectTransform.Get()) {
        const float radians = degree * Engine::Math::Scalar::Deg2Rad;
        // Sine drives x and cosine y, so 0 is at the top: at degree 90 and distance 50 the
        // position is about (50, 0).
        rect->SetAnchoredPosition({std::sin(radians) * distance, std::cos(radians) * distance});
    }
    degree += Engine::Core::Time::DeltaTime() * speed;
    // The overshoot is dropped, not carried over: 358 plus a step of 3 gives 0, not 1.
    if (degree >= 360.0f) degree = 0.0f;
}

void TapGestureRotation::Declare(Engine::Data::TypeDeclaration<TapGestureRotation>& type) {
    type.Field("distance", &TapGestureRotation::distance)
        .Field("speed", &TapGestureRotation::speed)
        .Field("degree", &TapGestureRotation::degree)
        .State("_rectTransform", &TapGestureRotation::_rectTransform);
}

}  // namespace Hollowpine::Scripts::UI::Gesture

ENGINE_COMPONENT(Hollowpine::Scripts::UI::Gesture::TapGestureRotation);
