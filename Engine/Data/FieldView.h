#pragma once
// A generic walk over an instance's declared fields, for the inspector: name, kind, whether it
// is state, and the value as JSON text (references as paths, assets as their paths). Setting a
// value from JSON text goes through the same reader as the files (references excepted).
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Data/Components.h"

namespace Engine::Data {

class FieldView {
public:
    FieldView(const FieldDeclaration& declaration, void* address)
        : _declaration(&declaration), _address(address) {}

    const std::string& Name() const { return _declaration->name; }
    FieldKind Kind() const { return _declaration->type->kind; }
    const FieldType& Type() const { return *_declaration->type; }
    bool IsState() const { return _declaration->state; }
    const void* Address() const { return _address; }

    // Compact JSON of the value ("null" for an unset optional).
    std::string ToJson() const;
    // False, with the reason, for bad text or a value of the wrong type.
    bool SetFromJson(std::string_view json, std::string& error) const;

    // Every declared field of a registered component, in declaration order (none when its
    // type is not registered).
    static std::vector<FieldView> Of(Core::Component& component);
    static std::vector<FieldView> Of(const RecordDeclaration& declaration, void* instance);
    template <Declared T>
    static std::vector<FieldView> Of(T& record) {
        return Of(RecordOf<T>(), &record);
    }

private:
    const FieldDeclaration* _declaration;
    void* _address;
};

}  // namespace Engine::Data
