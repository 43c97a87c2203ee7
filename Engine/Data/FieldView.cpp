/*
 * Turns single fields of a live instance into JSON text and back. Of pairs each declaration with
 * the field's address; a view owns neither, so the instance must outlive it and stay where it is.
 */
#include "Engine/Data/FieldView.h"

namespace Engine::Data {

std::string FieldView::ToJson() const {
    JsonWriter writer(0);
    const FieldType& type = Type();
    // An unset optional has no value to write and, standing alone, no key to leave out, so null
    // marks it.
    if (type.present && !type.present(_address)) {
        writer.Null();
    } else {
        WriteContext context;
        context.includeState = true;
        type.write(_address, writer, context);
    }
    return writer.Take();
}

bool FieldView::SetFromJson(std::string_view json, std::string& error) const {
    JsonDocument document;
    if (!ParseJson(json, document, error)) return false;
    ReadContext context;
    context.file = "inspector";
    context.fieldPath = Name();
    if (!_declaration->Read(_address, document, context)) {
        error = context.error;
        return false;
    }
    return true;
}

std::vector<FieldView> FieldView::Of(Core::Component& component) {
    const ComponentType* type = Components::TypeOf(component);
    if (!type) return {};
    return Of(type->Record(), type->Self(component));
}

std::vector<FieldView> FieldView::Of(const RecordDeclaration& declaration, void* instance) {
    std::vector<FieldView> views;
    views.reserve(declaration.Fields().size());
    for (const FieldDeclaration& field : declaration.Fields())
        views.emplace_back(field, field.address(instance));
    return views;
}

}  // namespace Engine::Data
