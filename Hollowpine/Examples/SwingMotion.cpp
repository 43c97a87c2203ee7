/*
 * Places the object each frame at its stored start position plus the amplitude vector times a sine
 * of the time past the delay.
 */
#include "Hollowpine/Examples/SwingMotion.h"

#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Scalar.h"

namespace Hollowpine::Examples {

void SwingMotion::OnStart() {
    _origin = GetTransform().LocalPosition();
}

void SwingMotion::OnFrame() {
    _time += Engine::Core::Time::DeltaTime();
    // Counting from the end of the delay starts the sine at 0, so the object leaves rest without a
    // jump. With delay 1 and period 2, a _time of 1.5 gives 0.5, the full amplitude.
    const float swinging = _time - delay;
    if (swinging <= 0.0f || period <= 0.0f) return;
    const float phase = 2.0f * Engine::Math::Scalar::PI * swinging / period;
    GetTransform().SetLocalPosition(_origin + amplitude * std::sin(phase));
}

void SwingMotion::Declare(Engine::Data::TypeDeclaration<SwingMotion>& type) {
    type.Field("amplitude", &SwingMotion::amplitude)
        .Field("period", &SwingMotion::period)
        .Field("delay", &SwingMotion::delay)
        .State("_origin", &SwingMotion::_origin)
        .State("_time", &SwingMotion::_time);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::SwingMotion);
