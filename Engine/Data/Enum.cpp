/*
 * Splits the stringified name list at its commas, pairs each piece with the value at the same
 * index, and answers lookups both ways by a scan in declaration order, so of two names with one
 * value NameOf gives the earlier.
 */
#include "Engine/Data/Enum.h"

namespace Engine::Data {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

EnumDeclaration::EnumDeclaration(std::string_view typeName, std::string_view names,
                                 const std::vector<long long>& values)
    : _name(Trim(typeName)) {
    size_t index = 0;
    while (!names.empty() && index < values.size()) {
        const size_t comma = names.find(',');
        // For "Battery, Water" and {0, 1} this adds (0, Battery), then (1, Water). Without a
        // comma, substr(0, npos) takes the whole rest.
        _entries.push_back({values[index++], std::string(Trim(names.substr(0, comma)))});
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
}

const long long* EnumDeclaration::ValueOf(std::string_view name) const {
    for (const Entry& entry : _entries) {
        if (entry.name == name) return &entry.value;
    }
    return nullptr;
}

const std::string* EnumDeclaration::NameOf(long long value) const {
    for (const Entry& entry : _entries) {
        if (entry.value == value) return &entry.name;
    }
    return nullptr;
}

}  // namespace Engine::Data
