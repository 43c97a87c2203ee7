#include "Engine/Data/RecordJson.h"

#include <vector>

namespace Engine::Data {

namespace {

// Whether a record of this shape can hold a list of 8-bit colours anywhere.
bool HoldsByteColors(const FieldType& type, const int depth) {
    // Records may hold lists of themselves; pictures sit near the top of any real record.
    if (depth > 8) return false;
    if (type.kind == FieldKind::List && type.element && type.element().kind == FieldKind::Rgba8)
        return true;
    if (type.element && HoldsByteColors(type.element(), depth + 1)) return true;
    if (!type.record) return false;
    for (const FieldDeclaration& field : type.record().Fields()) {
        if (!field.state && HoldsByteColors(*field.type, depth + 1)) return true;
    }
    return false;
}

bool HoldsByteColors(const RecordDeclaration& declaration) {
    for (const FieldDeclaration& field : declaration.Fields()) {
        if (!field.state && HoldsByteColors(*field.type, 0)) return true;
    }
    return false;
}

}  // namespace

std::string RecordJson::Write(const RecordDeclaration& declaration, const void* record,
                              int indent) {
    JsonWriter writer(indent);
    declaration.Write(record, writer, WriteContext{});
    return writer.Take();
}

bool RecordJson::Read(const RecordDeclaration& declaration, void* record, std::string_view text,
                      std::string& error, std::string_view label) {
    // Pictures are read by a tight loop before the parser sees the rest, which is small.
    std::vector<std::vector<Math::Rgba8>> lifted;
    std::vector<TextShift> shifts;
    std::string rest;
    const bool lift = HoldsByteColors(declaration);
    if (lift) LiftByteColorLists(text, rest, lifted, shifts);
    JsonDocument document;
    if (!ParseJson(lift ? std::string_view(rest) : text, document, error, text, shifts)) {
        error = std::string(label) + ": " + error;
        return false;
    }
    ReadContext context;
    context.file = label;
    if (lift) context.liftedColors = &lifted;
    if (!declaration.Read(record, document, context)) {
        error = context.error;
        return false;
    }
    return true;
}

}  // namespace Engine::Data
