/*
 * Supplies the non-template work behind the field codecs: checking JSON values, reporting
 * mismatches, and converting colours, rotations and references. A codec calls a reader with its
 * limits, gets a wide integer or doubles back, and narrows them into the field only after the
 * reader succeeds. Failures go through the shared ReadContext, whose field path is extended and
 * cut back by PathScope as reading descends into lists and records, so a scope must be alive while
 * its element is read.
 */
#include "Engine/Data/TypeDeclaration.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "Engine/Math/Rotations.h"

namespace Engine::Data::Detail {

std::string Describe(const JsonValue& value) {
    if (value.IsString()) return "the string \"" + std::string(value.GetString()) + "\"";
    if (value.IsNumber()) {
        JsonWriter writer(0);
        // The order matters: 3 fits both integer tests and takes the first, 9223372036854775808
        // fits only the unsigned one, and 1.5 falls through to the double.
        if (value.IsInt64()) {
            writer.Int(value.GetInt64());
        } else if (value.IsUint64()) {
            writer.Uint(value.GetUint64());
        } else {
            writer.Double(value.GetDouble());
        }
        return "the number " + writer.Text();
    }
    if (value.IsBool()) return value.GetBool() ? "true" : "false";
    return std::string(JsonTypeName(value));
}

// Returns a pointer into the context's own list, not a copy, so a caller may move the pixels out.
// An index past the end gives null, and the object is then read as ordinary JSON.
std::vector<Math::Rgba8>* LiftedColors(const JsonValue& json, const ReadContext& context) {
    if (!context.liftedColors || !json.IsObject() || json.MemberCount() != 1) return nullptr;
    const auto member = json.MemberBegin();
    if (std::string_view(member->name.GetString(), member->name.GetStringLength()) !=
            kLiftedBytesKey ||
        !member->value.IsUint64() || member->value.GetUint64() >= context.liftedColors->size())
        return nullptr;
    return &(*context.liftedColors)[static_cast<size_t>(member->value.GetUint64())];
}

void ExpandColors(const std::vector<Math::Rgba8>& pixels, JsonDocument& out) {
    out.SetArray();
    // Every element is built with the output document's allocator, so the whole array lives
    // exactly as long as that document.
    auto& allocator = out.GetAllocator();
    for (const Math::Rgba8& pixel : pixels) {
        JsonValue object(rapidjson::kObjectType);
        object.AddMember("r", pixel.r, allocator);
        object.AddMember("g", pixel.g, allocator);
        object.AddMember("b", pixel.b, allocator);
        object.AddMember("a", pixel.a, allocator);
        out.PushBack(object, allocator);
    }
}

// Passes on Fail's result so that a reader can report the mismatch and return in one statement.
bool Expected(ReadContext& context, std::string_view what, const JsonValue& got) {
    return context.Fail("wrong type: expected " + std::string(what) + ", got " + Describe(got));
}

bool ReadSigned(const JsonValue& json, long long min, long long max, long long& out,
                ReadContext& context) {
    // The type test comes first because GetInt64 may only be called on a value that holds one. A
    // number written as 3.0 is parsed as a double and is refused here.
    if (!json.IsInt64() || json.GetInt64() < min || json.GetInt64() > max) {
        return Expected(
            context, "an integer from " + std::to_string(min) + " to " + std::to_string(max), json);
    }
    out = json.GetInt64();
    return true;
}

bool ReadUnsigned(const JsonValue& json, unsigned long long max, unsigned long long& out,
                  ReadContext& context) {
    // No lower bound is needed: a negative number fails IsUint64.
    if (!json.IsUint64() || json.GetUint64() > max)
        return Expected(context, "an integer from 0 to " + std::to_string(max), json);
    out = json.GetUint64();
    return true;
}

bool ReadNumber(const JsonValue& json, double& out, ReadContext& context) {
    if (!json.IsNumber()) return Expected(context, "a number", json);
    out = json.GetDouble();
    return true;
}

namespace {

// "[x, y, z]": the shape a message shows; only built on failure.
std::string Shape(const char* const* keys, int count) {
    std::string shape = "[";
    for (int i = 0; i < count; ++i)
        shape += std::string(i ? ", " : "") + keys[i];
    return shape + "]";
}

bool ReadPart(const JsonValue& value, double& target, bool integers) {
    // A double holds every 32-bit integer exactly, so both modes can share one output type.
    if (integers ? !value.IsInt() : (!value.IsNumber() || !FitsFloat<float>(value.GetDouble())))
        return false;
    target = value.GetDouble();
    return true;
}

}  // namespace

// A failure midway leaves earlier parts already written to `out`, so pass a scratch array and copy
// it to the field only on success. `out` needs room for `count` numbers.
bool ReadComponents(const JsonValue& json, const char* const* keys, int count, double* out,
                    bool integers, ReadContext& context) {
    const char* kind = integers ? "32-bit integers " : "numbers within a float's range ";
    if (json.IsArray()) {
        // Every part: a part left out would be filled with whatever the field held before.
        if (json.Size() != static_cast<rapidjson::SizeType>(count))
            return context.Fail("expected " + std::to_string(count) + " " + kind +
                                Shape(keys, count) + ", got " + std::to_string(json.Size()));
        for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
            if (!ReadPart(json[i], out[i], integers))
                return Expected(context, kind + Shape(keys, count), json[i]);
        }
        return true;
    }
    if (!json.IsObject())
        return Expected(context, "an array or object " + Shape(keys, count), json);
    // Four slots, so `count` must not exceed 4. Tracking keys rather than counting members means
    // {"x": 1, "x": 2} still fails for a missing "y"; where a key repeats, the later value wins.
    bool seen[4] = {false, false, false, false};
    for (const auto& member : json.GetObject()) {
        int index = -1;
        const char* name = member.name.GetString();
        for (int i = 0; i < count && index < 0; ++i) {
            if (std::strcmp(name, keys[i]) == 0) index = i;
        }
        if (index < 0)
            return context.Fail("unknown key \"" + std::string(name) + "\"; expected the keys " +
                                Shape(keys, count));
        if (!ReadPart(member.value, out[index], integers))
            return Expected(context,
                            integers ? "a 32-bit integer" : "a number within a float's range",
                            member.value);
        seen[index] = true;
    }
    for (int i = 0; i < count; ++i) {
        if (!seen[i])
            return context.Fail("missing key \"" + std::string(keys[i]) + "\"; expected the keys " +
                                Shape(keys, count));
    }
    return true;
}

// The caller must have checked that the value is a string, and `channels` must have four entries
// even for the short form.
bool ReadHexColor(const JsonValue& json, double* channels, ReadContext& context) {
    const std::string_view text(json.GetString(), json.GetStringLength());
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return Expected(context, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", json);
    // Each step takes two digits after the '#': "#FF8000" runs for i = 0, 1, 2 and gives 255, 128,
    // 0. The nine-character form runs once more for alpha.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* begin = text.data() + 1 + i * 2;
        const auto result = std::from_chars(begin, begin + 2, value, 16);
        // from_chars succeeds on a valid prefix, so "1G" would read as 1; the end pointer check
        // refuses it.
        if (result.ec != std::errc() || result.ptr != begin + 2)
            return Expected(context, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", json);
        channels[i] = value;
    }
    // Without alpha digits the colour is fully opaque.
    if (text.size() == 7) channels[3] = 255;
    return true;
}

Math::Quaternion EulerToQuaternion(const Math::Vector3& degrees) {
    return Math::Euler(degrees);
}

Math::Vector3 QuaternionToEuler(const Math::Quaternion& rotation) {
    Math::Vector3 degrees = Math::EulerAngles(rotation);
    // Round off float noise so that loading and dumping again gives the same text.
    for (int i = 0; i < 3; ++i) {
        // Keeps four decimals: 44.99999 becomes 45.
        float rounded = std::round(degrees[i] * 10000.0f) / 10000.0f;
        // Rounding can reach a full turn, as 359.99997 does, which is written as 0. The comparison
        // with zero also matches -0.0 and replaces it, so no "-0" reaches the text.
        if (rounded >= 360.0f || rounded == 0.0f) rounded = 0.0f;
        degrees[i] = rounded;
    }
    return degrees;
}

// The result is an index, so failures are reported to the context here and signalled by -1;
// callers just return false.
int FindReferenced(const JsonValue& json, ReadContext& context) {
    if (!json.IsString()) {
        Expected(context, "a reference (\"Path/To/Object\" or \"#id\")", json);
        return -1;
    }
    // The context carries a reference table only where objects can be named, so this must be
    // tested before Find is called.
    if (!context.references) {
        context.Fail("references to scene objects are only allowed in scenes and prefabs");
        return -1;
    }
    std::string why;
    const int found =
        context.references->Find(std::string_view(json.GetString(), json.GetStringLength()), why);
    if (found < 0) context.Fail(why);
    return found;
}

void WriteObjectReference(const Core::Object* object, JsonWriter& out,
                          const WriteContext& context) {
    // An unset reference is written as null, which the reference codec reads back as unset.
    // Otherwise the context's pathOf, when set, decides the spelling instead of the object's own
    // path.
    if (!object) {
        out.Null();
    } else if (context.pathOf) {
        out.String(context.pathOf(*object));
    } else {
        out.String(object->Path());
    }
}

// The length is saved before anything is appended, and the destructor cuts the path back to it.
// Nested scopes must therefore end in reverse order, as local variables do.
PathScope::PathScope(ReadContext& context, size_t index)
    : _context(context), _size(context.fieldPath.size()) {
    context.fieldPath += '[';
    context.fieldPath += std::to_string(index);
    context.fieldPath += ']';
}

PathScope::PathScope(ReadContext& context, std::string_view key)
    : _context(context), _size(context.fieldPath.size()) {
    // The dot only separates: "grid" on an empty path stays "grid", and "maxX" inside it gives
    // "grid.maxX".
    if (!context.fieldPath.empty()) context.fieldPath += '.';
    context.fieldPath += key;
}

}  // namespace Engine::Data::Detail
