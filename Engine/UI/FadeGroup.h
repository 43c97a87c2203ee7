#pragma once
// Fades and blocks a whole UI subtree: its alpha multiplies every graphic below it, and with
// blocksRaycasts off nothing below it is hit.
#include "Engine/Core/Component.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::UI {

class FadeGroup : public Core::Component {
public:
    static void Declare(Data::TypeDeclaration<FadeGroup>& type);

    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

}  // namespace Engine::UI
