/*
 * Looks up customColorProperty among the fields Material declares and falls back to the main
 * colour when no colour field has that name. Color() reads through the shared material, while
 * SetColor() writes through GetMaterial. CustomField() and IndexInRange() serve both: the first
 * caches its look-up, the second limits its error to one report.
 */
#include "Hollowpine/Scripts/Gameplay/Base/ColorableObject.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderer.h"

namespace Hollowpine::Scripts::Gameplay::Base {

using Engine::Rendering::Material;

namespace {

// The field's address function takes a mutable pointer, hence the const_cast; Color() only reads
// through the result.
Engine::Math::Color* ColorField(const Engine::Data::FieldDeclaration& field,
                                const Material& material) {
    return static_cast<Engine::Math::Color*>(field.address(const_cast<Material*>(&material)));
}

}  // namespace

// A material's colour properties are the colour fields its type declares ("color", ...);
// resolved once per property name, not on every read.
const Engine::Data::FieldDeclaration* ColorableObject::CustomField() const {
    if (customColorProperty.empty()) return nullptr;
    if (_resolvedProperty != customColorProperty) {
        // The name is stored whatever the look-up finds, so a missing or non-colour property is
        // remembered as null and not searched for again. Assigning a different name starts a new
        // look-up.
        _resolvedProperty = customColorProperty;
        const Engine::Data::FieldDeclaration* field =
            Engine::Data::RecordOf<Material>().FindField(customColorProperty);
        // The type must match exactly, because ColorField casts the field's address without a
        // check.
        const bool isColor =
            field && field->type == &Engine::Data::FieldTypeOf<Engine::Math::Color>();
        _customField = isColor ? field : nullptr;
    }
    return _customField;
}

bool ColorableObject::IndexInRange(const Engine::Rendering::Renderer& renderer) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. With 2 materials,
    // 0 and 1 pass and 2 fails.
    if (customMaterialIndex >= 0 &&
        static_cast<size_t>(customMaterialIndex) < renderer.MaterialCount())
        return true;
    if (!_indexReported) {
        _indexReported = true;
        Engine::Platform::Log::Error(
            "ColorableObject {}: customMaterialIndex {} is past the renderer's {} materials",
            GetObject().Path(), customMaterialIndex, renderer.MaterialCount());
    }
    return false;
}

void ColorableObject::SetRenderer(Engine::Rendering::Renderer* renderer) {
    _renderer = renderer;
}

Engine::Math::Color ColorableObject::Color() const {
    const Engine::Rendering::Renderer* renderer = _renderer.Get();
    if (!renderer) return Engine::Math::Colors::Black;
    if (const Engine::Data::FieldDeclaration* field = CustomField()) {
        if (!IndexInRange(*renderer)) return Engine::Math::Colors::Black;
        // An empty material slot falls through to the first material's main colour.
        if (const Material* material = renderer->SharedMaterial(customMaterialIndex).get())
            return *ColorField(*field, *material);
    }
    const Material* first = renderer->SharedMaterial(0).get();
    return first ? first->color : Engine::Math::Colors::White;
}

void ColorableObject::SetColor(const Engine::Math::Color& color) {
    Engine::Rendering::Renderer* renderer = _renderer.Get();
    if (!renderer || !IndexInRange(*renderer)) return;
    Material& material = renderer->GetMaterial(static_cast<size_t>(customMaterialIndex));
    if (const Engine::Data::FieldDeclaration* field = CustomField()) {
        *ColorField(*field, material) = color;
    } else {
        material.color = color;
    }
}

// The cached look-up is not declared, as CustomField() rebuilds it from the name.
void ColorableObject::Declare(Engine::Data::TypeDeclaration<ColorableObject>& type) {
    type.Field("customColorProperty", &ColorableObject::customColorProperty)
        .Field("customMaterialIndex", &ColorableObject::customMaterialIndex)
        .Field("_renderer", &ColorableObject::_renderer);
}

}  // namespace Hollowpine::Scripts::Gameplay::Base

ENGINE_COMPONENT(Hollowpine::Scripts::Gameplay::Base::ColorableObject);
