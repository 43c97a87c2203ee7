/*
 * Turns elapsed time into a position in the colour list and blends between the two neighbours
 * there.
 */
#include "Hollowpine/Examples/ColorCycle.h"

#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Hollowpine/Scripts/Gameplay/Base/ColorableObject.h"

namespace Hollowpine::Examples {

void ColorCycle::OnCreate() {
    _colorable = GetObject().FindComponent<Scripts::Gameplay::Base::ColorableObject>();
}

void ColorCycle::OnFrame() {
    Scripts::Gameplay::Base::ColorableObject* colorable = _colorable.Get();
    if (!colorable || colors.empty() || secondsPerColor <= 0.0f) return;
    // Wrapping after a whole cycle keeps _time small, so it does not lose float precision in a
    // long run.
    _time = std::fmod(_time + Engine::Core::Time::DeltaTime(),
                      secondsPerColor * static_cast<float>(colors.size()));
    // With 3 colours of 2 seconds, _time 5 gives 2.5: halfway from colour 2 back to colour 0.
    const float at = _time / secondsPerColor;
    // The division may round up to the list's size; the modulo keeps the index in range.
    const size_t from = static_cast<size_t>(at) % colors.size();
    const size_t to = (from + 1) % colors.size();
    const float t = at - std::floor(at);
    colorable->SetColor(colors[from] + (colors[to] - colors[from]) * t);
}

void ColorCycle::Declare(Engine::Data::TypeDeclaration<ColorCycle>& type) {
    type.Field("colors", &ColorCycle::colors)
        .Field("secondsPerColor", &ColorCycle::secondsPerColor)
        .State("_colorable", &ColorCycle::_colorable)
        .State("_time", &ColorCycle::_time);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::ColorCycle);
