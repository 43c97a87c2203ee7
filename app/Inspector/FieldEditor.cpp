/*
 * Turns a declared field into a choice of widget, typed readings of its value and typed writes to
 * it. The constructor picks the widget from the field's type; the readers parse the text that Json
 * gives, and the typed setters check their input against the widget, write it as JSON text and end
 * in SetJson, which alone changes the instance. The value itself is not cached, so each reading
 * parses the live one again. An editor points to the record declaration and the instance without
 * owning them, so both must outlive it.
 */
#include "app/Inspector/FieldEditor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Engine/Data/Components.h"
#include "Engine/Data/Json.h"

namespace Brightyard::App::Inspector {

using Engine::Data::FieldKind;
using Engine::Data::FieldType;
using Engine::Data::FieldView;
using Engine::Data::JsonDocument;
using Engine::Data::JsonValue;
using Widget = FieldEditor::Widget;

namespace {

// Lists of records of lists... are deep only by mistake; past this they are shown, not edited.
constexpr int kMaxEditDepth = 8;

// Tells whether a list or optional value holds only things that can be typed as JSON text. It
// follows the element types down: a list of Vector3 passes, a list of references does not. The
// depth limit also ends the walk for a record that contains itself through a list.
bool WritableAsJson(const FieldType& type, const int depth) {
    if (depth > kMaxEditDepth) return false;
    switch (type.kind) {
        case FieldKind::Bool:
        case FieldKind::Integer:
        case FieldKind::Float:
        case FieldKind::String:
        case FieldKind::Enum:
        case FieldKind::Vector:
        case FieldKind::Quaternion:
        case FieldKind::Color:
        case FieldKind::Rgba8:
            return true;
        case FieldKind::List:
        case FieldKind::Optional:
            return WritableAsJson(type.element(), depth + 1);
        case FieldKind::Record:
            for (const auto& field : type.record().Fields()) {
                // A state member is skipped, so it does not by itself make the list around its
                // record read-only.
                if (!field.state && !WritableAsJson(*field.type, depth + 1)) return false;
            }
            return true;
        default:  // references need the scene's loader, events their targets, assets a load
            return false;
    }
}

// "Vector3" -> 3, "IntVector2" -> 2: the count ends the name.
int VectorSize(const FieldType& type) {
    return type.name.empty() ? 0 : static_cast<int>(type.name.back() - '0');
}

// State wins over type, so a bool the game keeps is ReadOnly and not a Toggle. Kinds without a
// case also end as ReadOnly, so a new kind stays uneditable until it is given a widget here.
Widget WidgetFor(const FieldView& field) {
    if (field.IsState()) return Widget::ReadOnly;
    const FieldType& type = field.Type();
    switch (type.kind) {
        case FieldKind::Bool:
            return Widget::Toggle;
        case FieldKind::Integer:
            return Widget::Integer;
        case FieldKind::Float:
            return Widget::Number;
        case FieldKind::String:
            return Widget::Text;
        case FieldKind::Enum:
            // An enum without declared names reads and writes its number.
            return type.enumeration ? Widget::Choice : Widget::Integer;
        case FieldKind::Vector:
            if (type.name.starts_with("Int")) return Widget::IntVector;
            // The engine's colour is a float Vector4, and it is its only Vector4.
            return VectorSize(type) == 4 ? Widget::Colour : Widget::Vector;
        case FieldKind::Quaternion:
            return Widget::Rotation;
        case FieldKind::Color:
            return Widget::Colour;
        case FieldKind::Rgba8:
            return Widget::ByteColour;
        case FieldKind::Record:
            return Widget::Record;
        case FieldKind::List:
        case FieldKind::Optional:
            return WritableAsJson(type, 0) ? Widget::Json : Widget::ReadOnly;
        default:
            return Widget::ReadOnly;
    }
}

// How many numbers an edit must carry; 0 marks a widget that takes none, which SetNumbers turns
// into an error. A rotation counts 3, its Euler angles, not the 4 parts of a quaternion.
int ExpectedCount(const Widget widget, const FieldType& type) {
    switch (widget) {
        case Widget::Integer:
        case Widget::Number:
            return 1;
        case Widget::Vector:
        case Widget::IntVector:
            return VectorSize(type);
        case Widget::Rotation:
            return 3;
        case Widget::Colour:
        case Widget::ByteColour:
            return 4;
        default:
            return 0;
    }
}

bool WholeNumbers(const Widget widget) {
    return widget == Widget::Integer || widget == Widget::IntVector || widget == Widget::ByteColour;
}

// The shortest text that reads back as the same double.
std::string NumberText(const double value) {
    char text[32];
    // 0.1 already comes back from 15 digits, while 0.1 + 0.2 needs all 17 and becomes
    // 0.30000000000000004. Seventeen digits are enough for any finite double, so the last try
    // needs no fallback.
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

std::string NumbersJson(const FieldEditor::Numbers& numbers) {
    // A single number is written bare, as in 2.5; several become an array, as in [1, 2, 3].
    if (numbers.count == 1) return NumberText(numbers.values[0]);
    std::string json = "[";
    for (int i = 0; i < numbers.count; ++i) {
        if (i > 0) json += ", ";
        json += NumberText(numbers.values[static_cast<size_t>(i)]);
    }
    return json + "]";
}

bool Parsed(const std::string& json, JsonDocument& document) {
    std::string error;
    return Engine::Data::ParseJson(json, document, error);
}

}  // namespace

FieldEditor::FieldEditor(const Engine::Data::RecordDeclaration& record, void* const instance,
                         const FieldView& field)
    : _record(&record), _instance(instance), _field(field), _widget(WidgetFor(field)) {}

std::vector<FieldEditor> FieldEditor::Of(Engine::Core::Component& component) {
    const Engine::Data::ComponentType* type = Engine::Data::Components::TypeOf(component);
    if (!type) return {};
    void* const self = type->Self(component);
    std::vector<FieldEditor> editors;
    for (const FieldView& field : FieldView::Of(type->Record(), self))
        editors.emplace_back(type->Record(), self, field);
    return editors;
}

const Engine::Data::NumberRange* FieldEditor::Range() const {
    const auto* declaration = _record->FindField(_field.Name());
    return declaration && declaration->range ? &*declaration->range : nullptr;
}

bool FieldEditor::Toggle() const {
    return Json() == "true";
}

// Flattens whatever shape the value has in JSON: an object's members in their written order, an
// array's elements or a lone number. An object with x 1 and y 2 gives the values 1 and 2 and a
// count of 2. Anything that is not a number is skipped, a fifth number is dropped, and text that
// does not parse gives a count of 0.
FieldEditor::Numbers FieldEditor::ReadNumbers() const {
    Numbers numbers;
    JsonDocument document;
    if (!Parsed(Json(), document)) return numbers;
    const auto take = [&numbers](const JsonValue& value) {
        if (value.IsNumber() && numbers.count < 4)
            numbers.values[static_cast<size_t>(numbers.count++)] = value.GetDouble();
    };
    if (document.IsObject()) {
        // A const view: rapidjson 1.1's mutable member iterators compare ambiguously in C++20.
        const JsonValue& object = document;
        for (const auto& member : object.GetObject())
            take(member.value);
    } else if (document.IsArray()) {
        for (const auto& element : document.GetArray())
            take(element);
    } else {
        take(document);
    }
    return numbers;
}

std::string FieldEditor::Text() const {
    JsonDocument document;
    if (!Parsed(Json(), document) || !document.IsString()) return {};
    // The length is passed along so that a zero character inside the string does not cut it short.
    return {document.GetString(), document.GetStringLength()};
}

const std::vector<Engine::Data::EnumDeclaration::Entry>& FieldEditor::Choices() const {
    static const std::vector<Engine::Data::EnumDeclaration::Entry> kNone;
    const FieldType& type = _field.Type();
    return type.kind == FieldKind::Enum && type.enumeration ? type.enumeration().Entries() : kNone;
}

// Matches by number, so the JSON must hold an integer; where two names share a value, the first
// one is reported.
int FieldEditor::Choice() const {
    JsonDocument document;
    if (!Parsed(Json(), document) || !document.IsInt64()) return -1;
    const auto& choices = Choices();
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].value == document.GetInt64()) return static_cast<int>(i);
    }
    return -1;
}

std::vector<FieldEditor> FieldEditor::Members() const {
    if (_field.Kind() != FieldKind::Record) return {};
    const Engine::Data::RecordDeclaration& nested = _field.Type().record();
    // The view hands out a const address, but members are edited in place inside the outer
    // instance, so the const is taken off.
    void* const address = const_cast<void*>(_field.Address());
    std::vector<FieldEditor> members;
    for (const FieldView& member : FieldView::Of(nested, address)) {
        // Each member is built on the nested record, so its range and the checks run after an edit
        // are that record's.
        members.emplace_back(nested, address, member);
        // What the game keeps stays the game's, however deep.
        if (_field.IsState()) members.back()._widget = Widget::ReadOnly;
    }
    return members;
}

bool FieldEditor::Writable(std::string& error) const {
    // State fields are ReadOnly as well, so this test comes first to give the more exact reason.
    if (_field.IsState()) {
        error = "\"" + _field.Name() + "\" is state: the game keeps it, the inspector shows it";
        return false;
    }
    if (!Editable() || _widget == Widget::Record) {
        error = "\"" + _field.Name() + "\" (" + _field.Type().name + ") is shown, not edited";
        return false;
    }
    return true;
}

bool FieldEditor::WrongWidget(const std::string_view what, std::string& error) const {
    error = "\"" + _field.Name() + "\" (" + _field.Type().name + ") is not " + std::string(what);
    return false;
}

// Writes first and checks afterwards, since BrokenCheck looks at the instance itself. If a record
// wanted its minimum below its maximum, an edit that raised the minimum too far would land in the
// field, fail the check and be overwritten with the text saved beforehand.
bool FieldEditor::SetJson(const std::string_view json, std::string& error) const {
    if (!Writable(error)) return false;
    const std::string before = Json();
    // A list read stops at its first bad element; what it read before that is put back.
    const auto restore = [&] {
        // Putting the old value back has an error text of its own, so it cannot replace the reason
        // the caller is to see.
        std::string ignored;
        _field.SetFromJson(before, ignored);
    };
    if (!_field.SetFromJson(json, error)) {
        restore();
        return false;
    }
    std::string why;
    if (const auto* broken = _record->BrokenCheck(_instance, why)) {
        restore();
        error = "\"" + broken->field + "\": " + why;
        return false;
    }
    return true;
}

bool FieldEditor::SetToggle(const bool value, std::string& error) const {
    if (!Writable(error)) return false;
    if (_widget != Widget::Toggle) return WrongWidget("a bool", error);
    return SetJson(value ? "true" : "false", error);
}

bool FieldEditor::SetNumbers(const Numbers& numbers, std::string& error) const {
    if (!Writable(error)) return false;
    const int expected = ExpectedCount(_widget, _field.Type());
    if (expected == 0) return WrongWidget("numbers", error);
    if (numbers.count != expected) {
        error = "\"" + _field.Name() + "\" takes " + std::to_string(expected) + " numbers, not " +
                std::to_string(numbers.count);
        return false;
    }
    for (int i = 0; i < numbers.count; ++i) {
        const double value = numbers.values[static_cast<size_t>(i)];
        // Infinity and NaN have no form in JSON, so they are stopped before NumbersJson.
        if (!std::isfinite(value)) {
            error = "\"" + _field.Name() + "\" takes finite numbers only";
            return false;
        }
        if (WholeNumbers(_widget) && value != std::floor(value)) {
            error = "\"" + _field.Name() + "\" takes whole numbers, not " + NumberText(value);
            return false;
        }
    }
    return SetJson(NumbersJson(numbers), error);
}

bool FieldEditor::SetText(const std::string_view text, std::string& error) const {
    if (!Writable(error)) return false;
    if (_widget != Widget::Text) return WrongWidget("a string", error);
    Engine::Data::JsonWriter writer(0);
    writer.String(text);
    return SetJson(writer.Text(), error);
}

bool FieldEditor::SetChoice(const int index, std::string& error) const {
    if (!Writable(error)) return false;
    if (_widget != Widget::Choice) return WrongWidget("a named enum", error);
    const auto& choices = Choices();
    // This also refuses the -1 that Choice returns for an undeclared number; the sign is tested
    // before the cast, which would make it a huge index.
    if (index < 0 || static_cast<size_t>(index) >= choices.size()) {
        error = "\"" + _field.Name() + "\" has no choice " + std::to_string(index);
        return false;
    }
    Engine::Data::JsonWriter writer(0);
    writer.String(choices[static_cast<size_t>(index)].name);
    return SetJson(writer.Text(), error);
}

}  // namespace Brightyard::App::Inspector
