#pragma once
// How the inspector shows and edits one declared field of a live instance, without knowing any
// widget. Every edit is written as JSON and goes through the field's own reader, as the files
// do, so its range, an integer's bounds and an enum's names hold; then the record's checks
// run, and an edit that breaks one is undone. State fields are shown and never written;
// references, events and assets are shown only.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Data/Enum.h"
#include "Engine/Data/FieldView.h"

namespace Brightyard::App::Inspector {

class FieldEditor {
public:
    // The widget a field is edited with.
    enum class Widget {
        ReadOnly,    // state, references, events, assets: the value as JSON text
        Toggle,      // bool
        Integer,     // one whole number
        Number,      // one float
        Vector,      // 2 to 4 floats
        IntVector,   // 2 to 4 whole numbers
        Rotation,    // Euler degrees x, y, z
        Colour,      // r, g, b, a from 0 to 1
        ByteColour,  // r, g, b, a from 0 to 255
        Text,        // a string
        Choice,      // one of an enum's names
        Record,      // a nested declared record: its own fields, one by one
        Json,        // lists and optional values of editable things, as JSON text
    };

    // The numbers a numeric widget shows: one, a vector's parts, three angles or four channels.
    struct Numbers {
        std::array<double, 4> values{};
        int count = 0;
    };

    // `instance` is the address of the record (or component, as its registered type) that
    // declares `record`, and `field` one of its fields.
    FieldEditor(const Engine::Data::RecordDeclaration& record, void* instance,
                const Engine::Data::FieldView& field);

    Widget Kind() const { return _widget; }
    bool Editable() const { return _widget != Widget::ReadOnly; }
    const Engine::Data::FieldView& Field() const { return _field; }
    // The declared bounds of every number of the field, if any.
    const Engine::Data::NumberRange* Range() const;

    // The value as the scene dump writes it.
    std::string Json() const { return _field.ToJson(); }
    bool Toggle() const;
    Numbers ReadNumbers() const;
    std::string Text() const;
    // The enum's names, and which of them the value is (-1 for an undeclared number).
    const std::vector<Engine::Data::EnumDeclaration::Entry>& Choices() const;
    int Choice() const;
    // The nested record's own fields (Widget::Record only).
    std::vector<FieldEditor> Members() const;

    // Each returns false, with the reason in `error`, and leaves the field as it was, when the
    // field is not editable this way, the value does not fit it or a rule of the record breaks.
    bool SetJson(std::string_view json, std::string& error) const;
    bool SetToggle(bool value, std::string& error) const;
    bool SetNumbers(const Numbers& numbers, std::string& error) const;
    bool SetText(std::string_view text, std::string& error) const;
    bool SetChoice(int index, std::string& error) const;

    // The editors of every declared field of a registered component (none when unregistered).
    static std::vector<FieldEditor> Of(Engine::Core::Component& component);

private:
    // False with the reason for a state field or one that is shown only.
    bool Writable(std::string& error) const;
    bool WrongWidget(std::string_view what, std::string& error) const;

    const Engine::Data::RecordDeclaration* _record;
    void* _instance;
    Engine::Data::FieldView _field;
    Widget _widget;
};

}  // namespace Brightyard::App::Inspector
