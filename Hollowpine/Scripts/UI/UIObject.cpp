/*
 * Registers the otherwise empty UI base class as an engine component.
 */
#include "Hollowpine/Scripts/UI/UIObject.h"

#include "Engine/Data/Components.h"

ENGINE_COMPONENT(Hollowpine::Scripts::UI::UIObject);
