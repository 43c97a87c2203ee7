#include "Engine/Data/RecordJson.h"

namespace Engine::Data {

std::string RecordJson::Write(const RecordDeclaration& declaration, const void* record,
                              int indent) {
    JsonWriter writer(indent);
    declaration.Write(record, writer, WriteContext{});
    return writer.Take();
}

bool RecordJson::Read(const RecordDeclaration& declaration, void* record, std::string_view text,
                      std::string& error, std::string_view label) {
    JsonDocument document;
    if (!ParseJson(text, document, error)) {
        error = std::string(label) + ": " + error;
        return false;
    }
    ReadContext context;
    context.file = label;
    if (!declaration.Read(record, document, context)) {
        error = context.error;
        return false;
    }
    return true;
}

}  // namespace Engine::Data
