#pragma once
// Fades and blocks a whole UI subtree: its alpha multiplies every graphic below it, and with
// blocksRaycasts off nothing below it is hit.
#include "Engine/Core/Component.h"

namespace Engine::Core {
class Object;
}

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

    // The product of the alphas of the object's enabled groups (1 without any).
    static float AlphaOn(const Core::Object& object);
    // The same over the object and every parent above it.
    static float AlphaFrom(const Core::Object& object);
};

}  // namespace Engine::UI
