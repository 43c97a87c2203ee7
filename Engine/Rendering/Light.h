#pragma once
// The scene's directional light: it shines along its object's +Z. The renderer uses the first
// active one; without any, surfaces get ambient light only.
#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

class Light : public Core::Component {
public:
    static void Declare(Data::TypeDeclaration<Light>& type);

    Math::Color color = Math::Colors::White;
    float intensity = 1.0f;
};

}  // namespace Engine::Rendering
