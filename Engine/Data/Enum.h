#pragma once
// Names of an enumeration's values, declared once beside the enum, so data files may give a
// value by name ("Water") or by number (1):
//     enum class ItemType { Battery = 0, Water = 1, Paint = 2 };
//     ENGINE_ENUM(ItemType, Battery, Water, Paint)
// at namespace scope, in the enum's namespace. For an enum nested in a class use
// ENGINE_MEMBER_ENUM inside that class. An enum without names reads and writes numbers only.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Data {

class EnumDeclaration {
public:
    struct Entry {
        long long value;
        std::string name;
    };

    // `names` is the stringified list "Battery, Water, Paint", in the order of `values`.
    template <class E>
    static EnumDeclaration FromList(std::string_view typeName, std::string_view names,
                                    std::initializer_list<E> values) {
        std::vector<long long> numbers;
        for (const E value : values)
            numbers.push_back(static_cast<long long>(value));
        return EnumDeclaration(typeName, names, numbers);
    }

    const std::string& Name() const { return _name; }
    const std::vector<Entry>& Entries() const { return _entries; }
    // Null when the name or the value is not declared.
    const long long* ValueOf(std::string_view name) const;
    const std::string* NameOf(long long value) const;

private:
    EnumDeclaration(std::string_view typeName, std::string_view names,
                    const std::vector<long long>& values);
    std::string _name;
    std::vector<Entry> _entries;
};

template <class E>
concept NamedEnum = requires {
    DeclareEnum(static_cast<const E*>(nullptr));
};

template <NamedEnum E>
const EnumDeclaration& EnumOf() {
    return DeclareEnum(static_cast<const E*>(nullptr));
}

}  // namespace Engine::Data

#define ENGINE_ENUM_BODY_(Type, ...)                                                    \
    const ::Engine::Data::EnumDeclaration& DeclareEnum(const Type*) {                   \
        static const ::Engine::Data::EnumDeclaration declaration = [] {                 \
            using enum Type;                                                            \
            return ::Engine::Data::EnumDeclaration::FromList<Type>(#Type, #__VA_ARGS__, \
                                                                   {__VA_ARGS__});      \
        }();                                                                            \
        return declaration;                                                             \
    }

#define ENGINE_ENUM(Type, ...) inline ENGINE_ENUM_BODY_(Type, __VA_ARGS__)
#define ENGINE_MEMBER_ENUM(Type, ...) friend ENGINE_ENUM_BODY_(Type, __VA_ARGS__)
