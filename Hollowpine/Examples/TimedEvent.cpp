/*
 * Fires onTime from OnStart, either directly or through a routine that waits out the delay first.
 */
#include "Hollowpine/Examples/TimedEvent.h"

#include "Engine/Data/Components.h"

namespace Hollowpine::Examples {

void TimedEvent::OnStart() {
    // Invoked without a routine, so the event has fired before OnStart returns.
    if (delay <= 0.0f) {
        onTime.Invoke();
        return;
    }
    StartRoutine(WaitAndInvoke());
}

Engine::Core::Routine TimedEvent::WaitAndInvoke() {
    co_await Engine::Core::WaitSeconds{delay};
    onTime.Invoke();
}

void TimedEvent::Declare(Engine::Data::TypeDeclaration<TimedEvent>& type) {
    type.Field("delay", &TimedEvent::delay).Field("onTime", &TimedEvent::onTime);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::TimedEvent);
