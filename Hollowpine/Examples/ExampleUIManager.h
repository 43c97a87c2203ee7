#pragma once
// The UI manager of the kit's example scenes: only the base's panels and hint, so that a
// controller's first move has a hint to hide.
#include "Hollowpine/Scripts/Manager/BaseUIManagerOf.h"

namespace Hollowpine::Examples {

class ExampleUIManager : public Scripts::Manager::BaseUIManagerOf<ExampleUIManager> {
public:
    static void Declare(Engine::Data::TypeDeclaration<ExampleUIManager>& type);
};

}  // namespace Hollowpine::Examples
