/*
 * Times its jumps by a running clock and the number already made, which also picks their
 * direction.
 */
#include "Hollowpine/Examples/PokeMotion.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"

namespace Hollowpine::Examples {

void PokeMotion::OnFrame() {
    _time += Engine::Core::Time::DeltaTime();
    // Due times come from the count, so a late frame does not delay later pokes: by default they
    // fall at 0.5, 2.5 and 4.5 seconds.
    if (interval <= 0.0f || _time < delay + static_cast<float>(_pokes) * interval) return;
    const float direction = _pokes % 2 == 0 ? 1.0f : -1.0f;
    GetTransform().Translate(offset * direction);
    ++_pokes;
}

void PokeMotion::Declare(Engine::Data::TypeDeclaration<PokeMotion>& type) {
    type.Field("offset", &PokeMotion::offset)
        .Field("interval", &PokeMotion::interval)
        .Field("delay", &PokeMotion::delay)
        .State("_time", &PokeMotion::_time)
        .State("_pokes", &PokeMotion::_pokes);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::PokeMotion);
