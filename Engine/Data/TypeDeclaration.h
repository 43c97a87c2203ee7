#pragma once
// One declaration of a type's fields, written by the type itself, drives scene and asset
// loading, the JSON serialiser, the scene dump and the inspector:
//     static void Declare(Engine::Data::TypeDeclaration<StackArea>& type);   // in the class
//     void StackArea::Declare(Engine::Data::TypeDeclaration<StackArea>& type) {  // in the .cpp
//         type.Field("maxX", &StackArea::maxX).Range(1, 64)  // configuration, by its public name
//             .State("_items", &StackArea::_items)     // state: dumped and inspected, never loaded
//             .Method("Clear", &StackArea::Clear);     // a method events may bind to
//     }
// Range(min, max) bounds the field declared just before it: every number it holds (the value,
// a vector's components, a list's elements) must lie in [min, max], or the file fails to load
// with the usual message naming file, object and field. Give one to every field that sizes
// memory or a loop (grid, pool and texture sizes, counts, radii, pixels per unit): without it a
// designer's typo can ask for gigabytes or spin for ever. Independent of ranges, a float field
// refuses a number beyond the float's range, and an integer one a number that does not fit it.
// Required() marks the reference or asset declared just before as one the type cannot work
// without (a car's progress ring): data that leaves it out or sets it to null does not load.
// A rule between fields goes after them, reported under the field it names when broken:
//         .Check("cleanTexture", [](const CleaningObject& self, std::string& why) { ... });
// A derived type starts with type.Base<Producer>() to take its base's declaration.
// Field types: bool, integers, floats, std::string, enums (Enum.h), glm vectors, Quaternion
// (Euler degrees), colours (any type with float or uint8_t r, g, b, a), std::vector, std::array,
// std::optional, declared records (nested, or std::shared_ptr<T> when shared and possibly
// unset), Event<Args...>, Core::Ref<Object | Transform | component | interface>, and assets
// (std::shared_ptr<const T>, prefabs included).
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/Enum.h"
#include "Engine/Data/Event.h"
#include "Engine/Data/FieldType.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {

template <class T>
concept Declared = requires(TypeDeclaration<T>& type) {
    T::Declare(type);
};

template <class T>
const FieldType& FieldTypeOf();

// Non-template pieces of the codecs (TypeDeclaration.cpp).
namespace Detail {
std::string Describe(const JsonValue& value);  // "a string \"fast\"", "the number 3", ...
bool Expected(ReadContext& context, std::string_view what, const JsonValue& got);
bool ReadSigned(const JsonValue& json, long long min, long long max, long long& out,
                ReadContext& context);
bool ReadUnsigned(const JsonValue& json, unsigned long long max, unsigned long long& out,
                  ReadContext& context);
bool ReadNumber(const JsonValue& json, double& out, ReadContext& context);
// False for a number a float of type T would hold as an infinity. Numbers up to half a step
// past the largest float still round to it: the shortest text of that float is one of them.
template <class T>
bool FitsFloat(double value) {
    if constexpr (sizeof(T) >= sizeof(double)) {
        return true;  // the reader refuses numbers past the largest double
    } else {
        constexpr double kLargest = static_cast<double>(std::numeric_limits<float>::max());
        constexpr double kHalfStep = 0x1p103;  // floats near the largest are 2^104 apart
        return std::abs(value) < kLargest + kHalfStep;
    }
}
// Reads exactly `count` numbers from [a, b, ...] or from an object with every one of the given
// keys ("x", "y", ...): a part left out fails the read rather than keeping an old value.
// `integers` takes 32-bit integers only; otherwise each number must fit a float.
bool ReadComponents(const JsonValue& json, const char* const* keys, int count, double* out,
                    bool integers, ReadContext& context);
// The lifted colour list that stands in `json`'s place ({"$bytes": index}, see
// LiftByteColorLists); null when json is anything else.
std::vector<Math::Rgba8>* LiftedColors(const JsonValue& json, const ReadContext& context);
// The lifted list as the JSON array it was, for a reader that is not a colour list.
void ExpandColors(const std::vector<Math::Rgba8>& pixels, JsonDocument& out);
// "#RRGGBB" or "#RRGGBBAA" into 0..255 channels.
bool ReadHexColor(const JsonValue& json, double* channels, ReadContext& context);
Math::Quaternion EulerToQuaternion(const Math::Vector3& degrees);
Math::Vector3 QuaternionToEuler(const Math::Quaternion& rotation);
// Reference fields: the staged object named by a string, -1 with the failure reported.
int FindReferenced(const JsonValue& json, ReadContext& context);
void WriteObjectReference(const Core::Object* object, JsonWriter& out, const WriteContext& context);
// Event bindings: the component of `object` whose type declares `method` (of the component
// type named `component` when given); the failure is reported.
// `self` is the address the method's binder takes.
bool FindMethod(ReadContext& context, int object, std::string_view component,
                std::string_view method, Core::Component*& target, void*& self,
                const MethodDeclaration*& declaration);
std::string ComponentTypeName(const Core::Component& component);
// Pushes "[i]" or ".name" onto the field path for the life of the scope.
class PathScope {
public:
    PathScope(ReadContext& context, size_t index);
    PathScope(ReadContext& context, std::string_view key);
    ~PathScope() { _context.fieldPath.resize(_size); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadContext& _context;
    size_t _size;
};
}  // namespace Detail

// ---- codecs: how each field type reads and writes ----------------------------------------

// Declared records (the primary template).
template <class T>
struct Codec {
    static_assert(Declared<T>, "this field type has no codec; give it a static Declare");
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string Name() { return RecordOf<T>().Name(); }
    static bool Read(T& value, const JsonValue& json, ReadContext& context) {
        return RecordOf<T>().Read(&value, json, context);
    }
    static void Write(const T& value, JsonWriter& out, const WriteContext& context) {
        RecordOf<T>().Write(&value, out, context);
    }
};

template <>
struct Codec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string Name() { return "bool"; }
    static bool Read(bool& value, const JsonValue& json, ReadContext& context) {
        if (!json.IsBool()) return Detail::Expected(context, "true or false", json);
        value = json.GetBool();
        return true;
    }
    static void Write(const bool& value, JsonWriter& out, const WriteContext&) { out.Bool(value); }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Codec<T> {
    static constexpr FieldKind kind = FieldKind::Integer;
    static std::string Name() { return std::is_signed_v<T> ? "int" : "unsigned int"; }
    static bool Read(T& value, const JsonValue& json, ReadContext& context) {
        if constexpr (std::is_signed_v<T>) {
            long long read = 0;
            if (!Detail::ReadSigned(json, std::numeric_limits<T>::min(),
                                    std::numeric_limits<T>::max(), read, context))
                return false;
            value = static_cast<T>(read);
        } else {
            unsigned long long read = 0;
            if (!Detail::ReadUnsigned(json, std::numeric_limits<T>::max(), read, context))
                return false;
            value = static_cast<T>(read);
        }
        return true;
    }
    static void Write(const T& value, JsonWriter& out, const WriteContext&) {
        if constexpr (std::is_signed_v<T>) {
            out.Int(value);
        } else {
            out.Uint(value);
        }
    }
};

template <std::floating_point T>
struct Codec<T> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string Name() { return "float"; }
    static bool Read(T& value, const JsonValue& json, ReadContext& context) {
        double read = 0.0;
        if (!Detail::ReadNumber(json, read, context)) return false;
        if (!Detail::FitsFloat<T>(read))
            return Detail::Expected(context, "a number within the range of a float", json);
        value = static_cast<T>(read);
        return true;
    }
    static void Write(const T& value, JsonWriter& out, const WriteContext&) {
        if constexpr (std::is_same_v<T, float>) {
            out.Float(value);
        } else {
            out.Double(static_cast<double>(value));
        }
    }
};

template <>
struct Codec<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string Name() { return "string"; }
    static bool Read(std::string& value, const JsonValue& json, ReadContext& context) {
        if (!json.IsString()) return Detail::Expected(context, "a string", json);
        value.assign(json.GetString(), json.GetStringLength());
        return true;
    }
    static void Write(const std::string& value, JsonWriter& out, const WriteContext&) {
        out.String(value);
    }
};

// Enums read a declared name or a number (a declared one when names are declared) and write
// the number, which is what saved files keep.
template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string Name() {
        if constexpr (NamedEnum<T>) {
            return EnumOf<T>().Name();
        } else {
            return DemangledName(typeid(T).name());
        }
    }
    static bool Read(T& value, const JsonValue& json, ReadContext& context) {
        if constexpr (NamedEnum<T>) {
            const EnumDeclaration& names = EnumOf<T>();
            if (json.IsString()) {
                const long long* found = names.ValueOf({json.GetString(), json.GetStringLength()});
                if (!found) return Detail::Expected(context, "a value of " + names.Name(), json);
                value = static_cast<T>(*found);
                return true;
            }
            long long number = 0;
            if (!json.IsInt64() || !names.NameOf(json.GetInt64()))
                return Detail::Expected(context, "a name or number of " + names.Name(), json);
            number = json.GetInt64();
            value = static_cast<T>(number);
            return true;
        } else {
            long long number = 0;
            if (!Detail::ReadSigned(json, std::numeric_limits<long long>::min(),
                                    std::numeric_limits<long long>::max(), number, context))
                return false;
            value = static_cast<T>(number);
            return true;
        }
    }
    static void Write(const T& value, JsonWriter& out, const WriteContext&) {
        out.Int(static_cast<long long>(value));
    }
};

template <glm::length_t N, class S, glm::qualifier Q>
struct Codec<glm::vec<N, S, Q>> {
    using Vector = glm::vec<N, S, Q>;
    static constexpr FieldKind kind = FieldKind::Vector;
    static constexpr const char* kKeys[4] = {"x", "y", "z", "w"};
    static std::string Name() {
        return (std::is_integral_v<S> ? "IntVector" : "Vector") + std::to_string(N);
    }
    static bool Read(Vector& value, const JsonValue& json, ReadContext& context) {
        double parts[4];
        for (int i = 0; i < N; ++i)
            parts[i] = static_cast<double>(value[i]);
        // A float Vector4 holding a colour also reads the colour forms ("#RRGGBB", "r" keys).
        constexpr bool kColour = N == 4 && std::is_floating_point_v<S>;
        static constexpr const char* kColourKeys[4] = {"r", "g", "b", "a"};
        if (kColour && json.IsString()) {
            if (!Detail::ReadHexColor(json, parts, context)) return false;
            for (int i = 0; i < N; ++i)
                value[i] = static_cast<S>(parts[i] / 255.0);
            return true;
        }
        const bool rgba = kColour && json.IsObject() && json.MemberCount() > 0 &&
                          std::string_view(json.MemberBegin()->name.GetString()).size() == 1 &&
                          std::string_view("rgba").find(json.MemberBegin()->name.GetString()[0]) !=
                              std::string_view::npos;
        if (!Detail::ReadComponents(json, rgba ? kColourKeys : kKeys, N, parts,
                                    std::is_integral_v<S>, context))
            return false;
        for (int i = 0; i < N; ++i)
            value[i] = static_cast<S>(parts[i]);
        return true;
    }
    static void Write(const Vector& value, JsonWriter& out, const WriteContext&) {
        out.BeginObject();
        for (int i = 0; i < N; ++i) {
            out.Key(kKeys[i]);
            if constexpr (std::is_integral_v<S>) {
                out.Int(value[i]);
            } else {
                out.Float(static_cast<float>(value[i]));
            }
        }
        out.EndObject();
    }
};

// Rotations are Euler degrees in files ([x, y, z] or {"x", "y", "z"}); an object that also has
// "w" is taken as the quaternion itself.
template <>
struct Codec<Math::Quaternion> {
    static constexpr FieldKind kind = FieldKind::Quaternion;
    static std::string Name() { return "Quaternion"; }
    static bool Read(Math::Quaternion& value, const JsonValue& json, ReadContext& context) {
        static constexpr const char* kKeys[4] = {"x", "y", "z", "w"};
        if (json.IsObject() && json.HasMember("w")) {
            double parts[4] = {value.x, value.y, value.z, value.w};
            if (!Detail::ReadComponents(json, kKeys, 4, parts, false, context)) return false;
            value = Math::Quaternion(static_cast<float>(parts[3]), static_cast<float>(parts[0]),
                                     static_cast<float>(parts[1]), static_cast<float>(parts[2]));
            return true;
        }
        const Math::Vector3 current = Detail::QuaternionToEuler(value);
        double parts[3] = {current.x, current.y, current.z};
        if (!Detail::ReadComponents(json, kKeys, 3, parts, false, context)) return false;
        value = Detail::EulerToQuaternion(Math::Vector3(parts[0], parts[1], parts[2]));
        return true;
    }
    static void Write(const Math::Quaternion& value, JsonWriter& out, const WriteContext& context) {
        Codec<Math::Vector3>::Write(Detail::QuaternionToEuler(value), out, context);
    }
};

template <class T>
inline constexpr bool kIsGlmVector = false;
template <glm::length_t N, class S, glm::qualifier Q>
inline constexpr bool kIsGlmVector<glm::vec<N, S, Q>> = true;

template <class T>
concept FloatColor = !Declared<T> && !kIsGlmVector<T> && requires(T c) {
    requires std::is_same_v<decltype(c.r), float> && std::is_same_v<decltype(c.g), float> &&
        std::is_same_v<decltype(c.b), float> && std::is_same_v<decltype(c.a), float>;
};
template <class T>
concept ByteColor = !Declared<T> && !kIsGlmVector<T> && requires(T c) {
    requires std::is_same_v<decltype(c.r), std::uint8_t> &&
        std::is_same_v<decltype(c.g), std::uint8_t> &&
        std::is_same_v<decltype(c.b), std::uint8_t> && std::is_same_v<decltype(c.a), std::uint8_t>;
};

// Colours: {"r", "g", "b", "a"}, [r, g, b, a] or "#RRGGBB[AA]"; float channels run 0..1,
// 8-bit channels 0..255.
template <class T>
requires(FloatColor<T> || ByteColor<T>) struct Codec<T> {
    static constexpr bool kBytes = ByteColor<T>;
    static constexpr FieldKind kind = kBytes ? FieldKind::Rgba8 : FieldKind::Color;
    static std::string Name() { return kBytes ? "Rgba8" : "Color"; }
    static bool Read(T& value, const JsonValue& json, ReadContext& context) {
        static constexpr const char* kKeys[4] = {"r", "g", "b", "a"};
        double parts[4] = {double(value.r), double(value.g), double(value.b), double(value.a)};
        if (json.IsString()) {
            if (!Detail::ReadHexColor(json, parts, context)) return false;
            if (!kBytes) {
                for (double& part : parts)
                    part /= 255.0;
            }
        } else if (!Detail::ReadComponents(json, kKeys, 4, parts, kBytes, context)) {
            return false;
        }
        if (kBytes) {
            for (const double part : parts) {
                if (part < 0 || part > 255)
                    return Detail::Expected(context, "channels from 0 to 255", json);
            }
        }
        using Channel = decltype(value.r);
        value.r = static_cast<Channel>(parts[0]);
        value.g = static_cast<Channel>(parts[1]);
        value.b = static_cast<Channel>(parts[2]);
        value.a = static_cast<Channel>(parts[3]);
        return true;
    }
    static void Write(const T& value, JsonWriter& out, const WriteContext&) {
        out.BeginObject();
        const decltype(value.r) channels[4] = {value.r, value.g, value.b, value.a};
        static constexpr const char* kKeys[4] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i) {
            out.Key(kKeys[i]);
            if constexpr (kBytes) {
                out.Int(channels[i]);
            } else {
                out.Float(channels[i]);
            }
        }
        out.EndObject();
    }
};

// A list read from a present array replaces the whole list; [] reads as an empty list.
template <class T>
struct ListCodec {
    static_assert(!std::is_same_v<T, bool>, "use std::vector<char> or a record for flags");
    using Element = T;
    static constexpr FieldKind kind = FieldKind::List;
    static std::string Name() { return "List<" + FieldTypeOf<T>().name + ">"; }
    static bool Read(std::vector<T>& value, const JsonValue& json, ReadContext& context) {
        if (const auto* lifted = Detail::LiftedColors(json, context)) {
            JsonDocument expanded;
            Detail::ExpandColors(*lifted, expanded);
            return Read(value, expanded, context);
        }
        return ReadElements(value, json, context);
    }
    static bool ReadElements(std::vector<T>& value, const JsonValue& json, ReadContext& context) {
        if (!json.IsArray()) return Detail::Expected(context, "an array", json);
        value.clear();
        value.resize(json.Size());
        for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
            Detail::PathScope scope(context, i);
            if (!Codec<T>::Read(value[i], json[i], context)) return false;
        }
        return true;
    }
    static void Write(const std::vector<T>& value, JsonWriter& out, const WriteContext& context) {
        out.BeginArray();
        for (const T& element : value)
            Codec<T>::Write(element, out, context);
        out.EndArray();
    }
};
template <class T>
struct Codec<std::vector<T>> : ListCodec<T> {};

// Pictures: hundreds of thousands of pixels, written in one pass and read from the lists the
// record reader lifted out of the text before parsing.
template <ByteColor T>
struct Codec<std::vector<T>> {
    // The list codec of any other element, for pictures in other forms.
    using Plain = ListCodec<T>;
    using Element = T;
    static constexpr FieldKind kind = FieldKind::List;
    static std::string Name() { return "List<" + FieldTypeOf<T>().name + ">"; }
    static bool Read(std::vector<T>& value, const JsonValue& json, ReadContext& context) {
        auto* lifted = Detail::LiftedColors(json, context);
        if (!lifted) return Plain::ReadElements(value, json, context);
        if constexpr (std::is_same_v<T, Math::Rgba8>) {
            value = std::move(*lifted);
        } else {
            value.resize(lifted->size());
            for (size_t i = 0; i < lifted->size(); ++i) {
                const Math::Rgba8& pixel = (*lifted)[i];
                value[i] = T{pixel.r, pixel.g, pixel.b, pixel.a};
            }
        }
        return true;
    }
    static void Write(const std::vector<T>& value, JsonWriter& out, const WriteContext& context) {
        if constexpr (std::is_same_v<T, Math::Rgba8>) {
            out.ByteColors(value);
        } else {
            Plain::Write(value, out, context);
        }
    }
};

// A fixed array takes up to N entries; entries left out keep their values.
template <class T, size_t N>
struct Codec<std::array<T, N>> {
    using Element = T;
    static constexpr FieldKind kind = FieldKind::List;
    static std::string Name() {
        return "Array<" + FieldTypeOf<T>().name + ", " + std::to_string(N) + ">";
    }
    static bool Read(std::array<T, N>& value, const JsonValue& json, ReadContext& context) {
        if (!json.IsArray() || json.Size() > N)
            return Detail::Expected(context, "an array of at most " + std::to_string(N), json);
        for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
            Detail::PathScope scope(context, i);
            if (!Codec<T>::Read(value[i], json[i], context)) return false;
        }
        return true;
    }
    static void Write(const std::array<T, N>& value, JsonWriter& out, const WriteContext& context) {
        out.BeginArray();
        for (const T& element : value)
            Codec<T>::Write(element, out, context);
        out.EndArray();
    }
};

// Unset until read; null unsets it; an unset field's key is left out when written.
template <class T>
struct Codec<std::optional<T>> {
    using Element = T;
    static constexpr FieldKind kind = FieldKind::Optional;
    static std::string Name() { return "Optional<" + FieldTypeOf<T>().name + ">"; }
    static bool Present(const std::optional<T>& value) { return value.has_value(); }
    static bool Read(std::optional<T>& value, const JsonValue& json, ReadContext& context) {
        if (json.IsNull()) {
            value.reset();
            return true;
        }
        // Read in place: reference fields bind to the address they are read into.
        if (!value) value.emplace();
        return Codec<T>::Read(*value, json, context);
    }
    static void Write(const std::optional<T>& value, JsonWriter& out, const WriteContext& context) {
        if (value) {
            Codec<T>::Write(*value, out, context);
        } else {
            out.Null();
        }
    }
};

// A record shared by reference (a requirement held by its owner and its tile): a fresh record
// for every read; null or a missing key leaves it unset.
template <Declared T>
struct Codec<std::shared_ptr<T>> {
    using Element = T;
    static constexpr FieldKind kind = FieldKind::Optional;
    static std::string Name() { return "Shared<" + RecordOf<T>().Name() + ">"; }
    static bool Present(const std::shared_ptr<T>& value) { return value != nullptr; }
    static bool Read(std::shared_ptr<T>& value, const JsonValue& json, ReadContext& context) {
        if (json.IsNull()) {
            value.reset();
            return true;
        }
        auto read = std::make_shared<T>();
        if (!Codec<T>::Read(*read, json, context)) return false;
        value = std::move(read);
        return true;
    }
    static void Write(const std::shared_ptr<T>& value, JsonWriter& out,
                      const WriteContext& context) {
        if (value) {
            Codec<T>::Write(*value, out, context);
        } else {
            out.Null();
        }
    }
};

// Assets by path: loaded once and shared, written back as their path.
template <class T>
struct Codec<std::shared_ptr<const T>> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static std::string Name() { return "Asset<" + DemangledName(typeid(T).name()) + ">"; }
    static bool Read(std::shared_ptr<const T>& value, const JsonValue& json, ReadContext& context) {
        if (json.IsNull()) {
            value.reset();
            return true;
        }
        if (!json.IsString()) return Detail::Expected(context, "an asset path", json);
        const std::string path(json.GetString(), json.GetStringLength());
        std::string error;
        auto loaded = Assets::Load<T>(path, error);
        if (!loaded) return context.Fail("asset \"" + path + "\" cannot be loaded: " + error);
        value = std::move(loaded);
        return true;
    }
    static void Write(const std::shared_ptr<const T>& value, JsonWriter& out, const WriteContext&) {
        const std::string path = value ? Assets::PathOf(value.get()) : std::string();
        if (path.empty()) {
            out.Null();
        } else {
            out.String(path);
        }
    }
};

// Assets the engine holds as mutable shared handles (a collider's or a filter's mesh): read and
// written as the const asset; the loaded asset stays shared, like a shared mesh.
template <class T>
requires(!Declared<T> && !std::is_const_v<T>) struct Codec<std::shared_ptr<T>> {
    using Const = Codec<std::shared_ptr<const T>>;
    static constexpr FieldKind kind = FieldKind::Asset;
    static std::string Name() { return Const::Name(); }
    static bool Read(std::shared_ptr<T>& value, const JsonValue& json, ReadContext& context) {
        std::shared_ptr<const T> read = value;
        if (!Const::Read(read, json, context)) return false;
        value = std::const_pointer_cast<T>(std::move(read));
        return true;
    }
    static void Write(const std::shared_ptr<T>& value, JsonWriter& out,
                      const WriteContext& context) {
        Const::Write(value, out, context);
    }
};

// References to objects of the same scene or prefab, by "Path/To/Object" or "#id"; a
// component reference takes the first component of the named object that has the field's
// type (a component class or an interface one implements).
template <class T>
struct Codec<Core::Ref<T>> {
    static constexpr bool kObject = std::is_same_v<T, Core::Object>;
    static constexpr bool kTransform = std::is_same_v<T, Core::Transform>;
    static constexpr FieldKind kind = kObject      ? FieldKind::ObjectRef
                                      : kTransform ? FieldKind::TransformRef
                                                   : FieldKind::ComponentRef;
    static std::string Name() { return "Ref<" + DemangledName(typeid(T).name()) + ">"; }
    static bool Read(Core::Ref<T>& value, const JsonValue& json, ReadContext& context) {
        if (json.IsNull()) {
            value = Core::Ref<T>();
            return true;
        }
        const int object = Detail::FindReferenced(json, context);
        if (object < 0) return false;
        if constexpr (kObject) {
            context.references->WhenCreated(
                object, [&value](Core::Object& o) { value = Core::Ref<T>(&o); });
            return true;
        } else if constexpr (kTransform) {
            context.references->WhenCreated(
                object, [&value](Core::Object& o) { value = Core::Ref<T>(&o.GetTransform()); });
            return true;
        } else {
            for (const StagedComponent& staged : context.references->ComponentsOf(object)) {
                if (T* typed = dynamic_cast<T*>(staged.component)) {
                    if constexpr (std::is_base_of_v<Core::Component, T>) {
                        value = Core::Ref<T>(typed);
                    } else {
                        value = Core::Ref<T>(typed, staged.component->Life());
                    }
                    return true;
                }
            }
            return context.Fail("object \"" +
                                std::string(json.GetString(), json.GetStringLength()) +
                                "\" has no component of type " + DemangledName(typeid(T).name()));
        }
    }
    static void Write(const Core::Ref<T>& value, JsonWriter& out, const WriteContext& context) {
        const T* target = value.Get();
        const Core::Object* object = nullptr;
        if (target) {
            if constexpr (kObject) {
                object = target;
            } else if constexpr (kTransform) {
                object = &target->GetObject();
            } else if constexpr (std::is_base_of_v<Core::Component, T>) {
                object = &static_cast<const Core::Component*>(target)->GetObject();
            } else if (const auto* component = dynamic_cast<const Core::Component*>(target)) {
                object = &component->GetObject();
            }
        }
        Detail::WriteObjectReference(object, out, context);
    }
};

// [{"target": "Path/To/Object", "method": "Name"}], with "component": "Type::Name" to pick one
// of several components that declare the method.
template <class... Args>
struct Codec<Event<Args...>> {
    using Binder = std::function<std::function<void(Args...)>(void*)>;
    static constexpr FieldKind kind = FieldKind::Event;
    static std::string Name() { return "Event"; }
    static bool Read(Event<Args...>& value, const JsonValue& json, ReadContext& context) {
        if (!json.IsArray()) return Detail::Expected(context, "an array of bindings", json);
        value.ClearBindings();
        for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
            Detail::PathScope scope(context, i);
            if (!ReadBinding(value, json[i], context)) return false;
        }
        return true;
    }
    static bool ReadBinding(Event<Args...>& value, const JsonValue& json, ReadContext& context) {
        if (!json.IsObject() || !json.HasMember("target") || !json.HasMember("method") ||
            !json["method"].IsString())
            return Detail::Expected(context, "{\"target\": ..., \"method\": ...}", json);
        const int object = Detail::FindReferenced(json["target"], context);
        if (object < 0) return false;
        std::string_view component;
        if (json.HasMember("component") && json["component"].IsString())
            component = json["component"].GetString();
        const std::string method = json["method"].GetString();
        Core::Component* target = nullptr;
        void* self = nullptr;
        const MethodDeclaration* declaration = nullptr;
        if (!Detail::FindMethod(context, object, component, method, target, self, declaration))
            return false;
        const auto* binder = std::any_cast<Binder>(&declaration->binder);
        if (!binder) return context.Fail("method \"" + method + "\" takes other arguments");
        value.AddBinding({Core::Ref<Core::Component>(target), method, (*binder)(self)});
        return true;
    }
    static void Write(const Event<Args...>& value, JsonWriter& out, const WriteContext& context) {
        out.BeginArray();
        for (const auto& binding : value.Bindings()) {
            const Core::Component* component = binding.target.Get();
            out.BeginObject();
            out.Key("target");
            Detail::WriteObjectReference(component ? &component->GetObject() : nullptr, out,
                                         context);
            if (component) {
                out.Key("component");
                out.String(Detail::ComponentTypeName(*component));
            }
            out.Key("method");
            out.String(binding.method);
            out.EndObject();
        }
        out.EndArray();
    }
};

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType type = [] {
        FieldType made{Codec<T>::kind, Codec<T>::Name(),
                       [](void* field, const JsonValue& json, ReadContext& context) {
                           return Codec<T>::Read(*static_cast<T*>(field), json, context);
                       },
                       [](const void* field, JsonWriter& out, const WriteContext& context) {
                           Codec<T>::Write(*static_cast<const T*>(field), out, context);
                       }};
        if constexpr (requires(const T& value) { Codec<T>::Present(value); }) {
            made.present = [](const void* field) {
                return Codec<T>::Present(*static_cast<const T*>(field));
            };
        }
        if constexpr (requires { typename Codec<T>::Element; }) {
            made.element = &FieldTypeOf<typename Codec<T>::Element>;
        }
        if constexpr (Codec<T>::kind == FieldKind::Record) made.record = &RecordOf<T>;
        if constexpr (std::is_enum_v<T> && NamedEnum<T>) made.enumeration = &EnumOf<T>;
        return made;
    }();
    return type;
}

// ---- the declaration builder ------------------------------------------------------------

template <class T>
class TypeDeclaration {
public:
    explicit TypeDeclaration(RecordDeclaration& declaration) : _declaration(declaration) {}

    // A configuration field, loaded from data under its public name.
    template <class M, class Owner>
    TypeDeclaration& Field(std::string name, M Owner::*member) {
        return Add(std::move(name), member, false);
    }
    // Bounds for the field declared just before (see the top of this file).
    TypeDeclaration& Range(double min, double max) {
        _declaration.RestrictLastField({min, max});
        return *this;
    }
    // Marks the reference or asset declared just before as one the type cannot work without:
    // a scene, prefab or record that leaves it out or sets it to null fails to load.
    TypeDeclaration& Required() {
        _declaration.RequireLastField();
        return *this;
    }
    // A state field: dumped and inspected, never loaded.
    template <class M, class Owner>
    TypeDeclaration& State(std::string name, M Owner::*member) {
        return Add(std::move(name), member, true);
    }
    // A method that event bindings in data may name.
    template <class Owner, class... Args>
    TypeDeclaration& Method(std::string name, void (Owner::*method)(Args...)) {
        static_assert(std::is_base_of_v<Owner, T>, "the method must belong to the type or a base");
        using Binder = std::function<std::function<void(Args...)>(void*)>;
        Binder binder = [method](void* self) -> std::function<void(Args...)> {
            Owner* owner = static_cast<T*>(self);
            return [owner, method](Args... args) { (owner->*method)(args...); };
        };
        _declaration.AddMethod(
            {std::move(name), std::any(std::move(binder)), [](void* self) { return self; }});
        return *this;
    }
    // A rule tested once every key of an instance is read (scenes, prefabs and data assets
    // alike); `holds(self, why)` returns false with the reason, reported under `field`.
    template <class Rule>
    TypeDeclaration& Check(std::string field, Rule holds) {
        _declaration.AddCheck(
            {std::move(field), [holds = std::move(holds)](const void* self, std::string& why) {
                 return holds(*static_cast<const T*>(self), why);
             }});
        return *this;
    }
    // Everything the base type declares, first.
    template <class B>
    TypeDeclaration& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const RecordDeclaration& base = RecordOf<B>();
        for (const FieldDeclaration& field : base.Fields()) {
            _declaration.AddField({field.name, field.type, field.state,
                                   [inner = field.address](void* self) {
                                       return inner(static_cast<B*>(static_cast<T*>(self)));
                                   },
                                   field.range, field.required});
        }
        for (const MethodDeclaration& method : base.Methods()) {
            _declaration.AddMethod({method.name, method.binder, [inner = method.self](void* self) {
                                        return inner(static_cast<B*>(static_cast<T*>(self)));
                                    }});
        }
        for (const CheckDeclaration& check : base.Checks()) {
            _declaration.AddCheck(
                {check.field, [inner = check.holds](const void* self, std::string& why) {
                     return inner(static_cast<const B*>(static_cast<const T*>(self)), why);
                 }});
        }
        return *this;
    }

private:
    template <class M, class Owner>
    TypeDeclaration& Add(std::string name, M Owner::*member, bool state) {
        static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the type or a base");
        _declaration.AddField(
            {std::move(name), &FieldTypeOf<M>(), state,
             [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); },
             std::nullopt, false});
        return *this;
    }

    RecordDeclaration& _declaration;
};

template <class T>
const RecordDeclaration& RecordOf() {
    static const RecordDeclaration declaration = [] {
        RecordDeclaration made(DemangledName(typeid(T).name()));
        TypeDeclaration<T> type(made);
        T::Declare(type);
        return made;
    }();
    return declaration;
}

}  // namespace Engine::Data
