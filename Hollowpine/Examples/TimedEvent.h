#pragma once
// Example driver: invokes `onTime` once, `delay` seconds after the scene starts (at start for
// 0), so a scene can call a behaviour's methods without code.
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Engine/Data/Event.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Examples {

class TimedEvent : public Engine::Core::Component {
public:
    float delay = 0.0f;
    Engine::Data::Event<> onTime;

    void OnStart() override;

    static void Declare(Engine::Data::TypeDeclaration<TimedEvent>& type);

private:
    Engine::Core::Routine WaitAndInvoke();
};

}  // namespace Hollowpine::Examples
