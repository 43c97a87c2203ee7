/*
 * Turns JSON objects into declared instances and back, by walking a type's field list.
 * RecordDeclaration::Read passes each key to ReadKey, which looks up the field and has
 * FieldDeclaration::Read test the range before the type's own reader runs. Missing required fields
 * and cross-field checks come after the keys. A failure travels up as false, with its text
 * composed once in ReadContext::Fail. The declaration has to be built first, and RestrictLastField
 * and RequireLastField act on whatever field is then at the back of the list.
 */
#include "Engine/Data/FieldType.h"

#include <stdexcept>

#include "Engine/Data/TypeDeclaration.h"

namespace Engine::Data {

std::string_view FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Integer:
            return "integer";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Vector:
            return "vector";
        case FieldKind::Quaternion:
            return "rotation";
        case FieldKind::Color:
            return "color";
        case FieldKind::Rgba8:
            return "color32";
        case FieldKind::List:
            return "list";
        case FieldKind::Optional:
            return "optional";
        case FieldKind::Record:
            return "record";
        case FieldKind::Event:
            return "event";
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::TransformRef:
            return "transform reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::Asset:
            return "asset";
    }
    // Reached only by a value outside the enumerators; leaving out a default lets the compiler
    // warn when a new kind has no case.
    return "field";
}

// Returns false on both paths, so a reader can end with `return context.Fail(...)`. An error
// already set is kept, so an outer reader failing in turn cannot hide the innermost cause. With
// file a.json, object UI, no component, field size and reason "bad", the text is `a.json: object
// "UI", field "size": bad`.
bool ReadContext::Fail(std::string_view what) {
    if (!error.empty()) return false;
    error.assign(file);
    std::string where;
    auto add = [&](std::string_view label, std::string_view value) {
        if (value.empty()) return;
        where += where.empty() ? "" : ", ";
        where += label;
        where += " \"";
        where += value;
        where += '"';
    };
    add("object", objectPath);
    add("component", component);
    add("field", fieldPath);
    if (!where.empty()) error += ": " + where;
    error += ": ";
    error += what;
    return false;
}

// The pointer leads into _fields, so it holds only until the next AddField.
const FieldDeclaration* RecordDeclaration::FindField(std::string_view name) const {
    for (const FieldDeclaration& field : _fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

const MethodDeclaration* RecordDeclaration::FindMethod(std::string_view name) const {
    for (const MethodDeclaration& method : _methods) {
        if (method.name == name) return &method;
    }
    return nullptr;
}

namespace {

// Looks through nested lists and optionals to the innermost kind. Records end the walk, so one
// that holds a list of itself cannot make it recurse forever.
bool HoldsNumbers(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Integer:
        case FieldKind::Float:
        case FieldKind::Vector:
            return true;
        case FieldKind::List:
        case FieldKind::Optional:
            return type.element && HoldsNumbers(type.element());
        default:
            return false;
    }
}

// Borrows the JSON writer so that bounds read as they would in a file: 0.1 gives "0.1", where
// std::to_string would give "0.100000".
std::string Shortest(const double value) {
    JsonWriter writer(0);
    writer.Double(value);
    return writer.Take();
}

// Every number inside json, wherever it sits; other values are left to the field's reader.
bool CheckRange(const NumberRange& range, const JsonValue& json, ReadContext& context) {
    if (json.IsNumber()) {
        const double value = json.GetDouble();
        if (value >= range.min && value <= range.max) return true;
        return context.Fail("out of range: expected a number from " + Shortest(range.min) + " to " +
                            Shortest(range.max) + ", got " + Detail::Describe(json));
    }
    if (json.IsArray()) {
        for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
            // Must outlive the nested call, because Fail copies the path at the moment it runs.
            // For a range of 0 to 1, [0.5, 2] passes element 0 and fails on element 1.
            Detail::PathScope scope(context, i);
            if (!CheckRange(range, json[i], context)) return false;
        }
    } else if (json.IsObject()) {
        for (const auto& member : json.GetObject()) {
            Detail::PathScope scope(
                context, std::string_view(member.name.GetString(), member.name.GetStringLength()));
            if (!CheckRange(range, member.value, context)) return false;
        }
    }
    return true;
}

}  // namespace

bool FieldDeclaration::Read(void* field, const JsonValue& json, ReadContext& context) const {
    // The whole value is tested before anything is stored, so a list with one number out of range
    // leaves the field untouched.
    if (range && !CheckRange(*range, json, context)) return false;
    return type->read(field, json, context);
}

void RecordDeclaration::RestrictLastField(const NumberRange range) {
    if (_fields.empty() || !HoldsNumbers(*_fields.back().type))
        throw std::logic_error(_name + ": a range is for a field that holds numbers");
    // Written as a negated <= so that a NaN bound throws too; min equal to max is allowed and
    // admits one value.
    if (!(range.min <= range.max))
        throw std::logic_error(_name + "." + _fields.back().name + ": an empty range");
    _fields.back().range = range;
}

void RecordDeclaration::RequireLastField() {
    const auto is_reference = [](const FieldKind kind) {
        return kind == FieldKind::ObjectRef || kind == FieldKind::TransformRef ||
               kind == FieldKind::ComponentRef || kind == FieldKind::Asset;
    };
    // State is excluded because ReadKey ignores its value, so demanding the key would prove
    // nothing. The empty test comes first to guard back().
    if (_fields.empty() || _fields.back().state || !is_reference(_fields.back().type->kind))
        throw std::logic_error(_name + ": only a configured reference or asset can be required");
    _fields.back().required = true;
}

// Needs a JSON object, which Read has tested by then. `{"icon": null}` counts as missing just as
// `{}` does.
const FieldDeclaration* RecordDeclaration::MissingRequired(const JsonValue& json) const {
    for (const FieldDeclaration& field : _fields) {
        if (!field.required) continue;
        const auto member = json.FindMember(field.name.c_str());
        if (member == json.MemberEnd() || member->value.IsNull()) return &field;
    }
    return nullptr;
}

void RecordDeclaration::AddField(FieldDeclaration field) {
    for (FieldDeclaration& existing : _fields) {
        if (existing.name == field.name) {
            // Replaced whole and in place: the field keeps the base's position in the written
            // order, but the base's range and required mark are gone. Names stay unique this way,
            // so the first match in FindField is the only one.
            existing = std::move(field);  // a derived type redeclares a base field
            return;
        }
    }
    _fields.push_back(std::move(field));
}

// Fields are set in the order of the JSON keys, and those read before a failure keep their new
// values.
bool RecordDeclaration::Read(void* instance, const JsonValue& json, ReadContext& context) const {
    if (!json.IsObject()) return Detail::Expected(context, "an object of " + _name, json);
    for (const auto& member : json.GetObject()) {
        const std::string_view key(member.name.GetString(), member.name.GetStringLength());
        if (!ReadKey(instance, key, member.value, context)) return false;
    }
    // Waits until the keys are read, so a bad value is reported ahead of a missing one.
    if (const FieldDeclaration* missing = MissingRequired(json)) {
        Detail::PathScope scope(context, missing->name);
        return context.Fail(kRequiredFieldReason);
    }
    return Check(instance, context);
}

bool RecordDeclaration::Check(const void* instance, ReadContext& context) const {
    std::string why;
    const CheckDeclaration* broken = BrokenCheck(instance, why);
    if (!broken) return true;
    Detail::PathScope scope(context, broken->field);
    return context.Fail(why);
}

const CheckDeclaration* RecordDeclaration::BrokenCheck(const void* instance,
                                                       std::string& why) const {
    // Stops at the first broken rule, so a rule may rely on those declared before it.
    for (const CheckDeclaration& check : _checks) {
        if (!check.holds(instance, why)) return &check;
    }
    return nullptr;
}

bool RecordDeclaration::ReadKey(void* instance, std::string_view key, const JsonValue& value,
                                ReadContext& context) const {
    // Opened before the lookup so that the message for an unknown key names that key too.
    Detail::PathScope scope(context, key);
    const FieldDeclaration* field = FindField(key);
    if (!field) return context.Fail("unknown field: " + _name + " declares no such field");
    // Lets a dump written with includeState be read back: its state keys are accepted, their
    // values not even looked at.
    if (field->state) return true;  // state is dumped, never loaded
    return field->Read(field->address(instance), value, context);
}

void RecordDeclaration::Write(const void* instance, JsonWriter& out,
                              const WriteContext& context) const {
    out.BeginObject();
    void* self = const_cast<void*>(instance);  // addresses are only read here
    for (const FieldDeclaration& field : _fields) {
        if (field.state && !context.includeState) continue;
        const void* address = field.address(self);
        // Both skips come before Key, since the writer expects a value after each key. Reading the
        // result back leaves a skipped field as the instance had it.
        if (field.type->present && !field.type->present(address)) continue;
        out.Key(field.name);
        field.type->write(address, out, context);
    }
    out.EndObject();
}

}  // namespace Engine::Data
