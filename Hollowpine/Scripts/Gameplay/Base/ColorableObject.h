#pragma once
// Reads and writes one colour of an object's renderer: a named colour property of material
// number customMaterialIndex when the material has it, else the main colour. Writes go to the
// renderer's own copy of the material, so objects sharing it keep theirs. Without a renderer
// the colour reads black and writes are ignored; an index past the renderer's materials is a
// configuration error, reported once.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
struct FieldDeclaration;
}  // namespace Engine::Data
namespace Engine::Rendering {
class Renderer;
class Material;
}  // namespace Engine::Rendering

namespace Hollowpine::Scripts::Gameplay::Base {

class ColorableObject : public Engine::Core::Component {
public:
    std::string customColorProperty;
    int customMaterialIndex = 0;

    Engine::Math::Color Color() const;
    void SetColor(const Engine::Math::Color& color);

    void SetRenderer(Engine::Rendering::Renderer* renderer);

    static void Declare(Engine::Data::TypeDeclaration<ColorableObject>& type);

private:
    // The material's colour field named customColorProperty, or null.
    const Engine::Data::FieldDeclaration* CustomField() const;
    bool IndexInRange(const Engine::Rendering::Renderer& renderer) const;

    Engine::Core::Ref<Engine::Rendering::Renderer> _renderer;
    mutable std::string _resolvedProperty;
    mutable const Engine::Data::FieldDeclaration* _customField = nullptr;
    mutable bool _indexReported = false;
};

}  // namespace Hollowpine::Scripts::Gameplay::Base
