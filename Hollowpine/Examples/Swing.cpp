/*
 * Moves the object on a sine around the local position stored at start, with a clock kept within
 * one period.
 */
#include "Hollowpine/Examples/Swing.h"

#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Scalar.h"

namespace Hollowpine::Examples {

void Swing::OnStart() {
    _origin = GetTransform().LocalPosition();
}

void Swing::OnFrame() {
    if (period <= 0.0f) return;
    // The sine repeats every period, so wrapping causes no jump and keeps _time small. With period
    // 4, a _time of 1 gives phase 1, the full amplitude.
    _time = std::fmod(_time + Engine::Core::Time::DeltaTime(), period);
    const float phase = std::sin(2.0f * Engine::Math::Scalar::PI * _time / period);
    GetTransform().SetLocalPosition(_origin + axis * (amplitude * phase));
}

void Swing::Declare(Engine::Data::TypeDeclaration<Swing>& type) {
    type.Field("axis", &Swing::axis)
        .Field("amplitude", &Swing::amplitude)
        .Field("period", &Swing::period)
        .State("_origin", &Swing::_origin)
        .State("_time", &Swing::_time);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::Swing);
