#pragma once
// The JSON serialiser of plain records: the configuration fields a type declares, keys in
// declaration order, pretty-printed with 4 spaces; state fields are left out. Reading fills a
// record back: a present list replaces the field (an empty one reads as empty), a missing key
// leaves its field as it was, an unknown key or a wrong type fails with the field's path.
// Lists of 8-bit colours (pictures) are written and read by tight loops of their own, so a
// record of a few pictures saves and loads in milliseconds.
#include <string>
#include <string_view>

#include "Engine/Data/TypeDeclaration.h"

namespace Engine::Data {

class RecordJson {
public:
    template <Declared T>
    static std::string Write(const T& record, int indent = 4) {
        return Write(RecordOf<T>(), &record, indent);
    }
    // `label` names the text in the error message (a file name).
    template <Declared T>
    static bool Read(std::string_view text, T& record, std::string& error,
                     std::string_view label = "JSON") {
        return Read(RecordOf<T>(), &record, text, error, label);
    }

    static std::string Write(const RecordDeclaration& declaration, const void* record, int indent);
    static bool Read(const RecordDeclaration& declaration, void* record, std::string_view text,
                     std::string& error, std::string_view label);
};

}  // namespace Engine::Data
