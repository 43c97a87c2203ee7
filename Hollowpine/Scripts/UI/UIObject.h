#pragma once
// The base of screen widgets and panels: a component with nothing of its own, so panels and
// widgets can be referenced by one type and asked for their interfaces.
#include "Engine/Core/Component.h"

namespace Hollowpine::Scripts::UI {

class UIObject : public Engine::Core::Component {};

}  // namespace Hollowpine::Scripts::UI
