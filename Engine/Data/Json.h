#pragma once
// JSON text in and out for every data file: a fast pretty writer of our own (4-space indent,
// keys in the order written, floats in their shortest round-trip form, NaN and infinities as
// null) and a strict reader (rapidjson, iterative, nesting capped at kMaxJsonDepth) whose
// errors name the line and column. Files are read and written through Platform::Files.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "Engine/Math/Rgba8.h"

namespace Engine::Data {

using JsonValue = rapidjson::Value;
using JsonDocument = rapidjson::Document;

class JsonWriter {
public:
    // indent 0 writes everything on one line.
    explicit JsonWriter(int indent = 4) : _indent(indent) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view key);

    void Null();
    void Bool(bool value);
    void Int(long long value);
    void Uint(unsigned long long value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    // Inserts already formatted JSON as one value.
    void Raw(std::string_view json);
    // A list of 8-bit colours as {"r", "g", "b", "a"} objects: the very text that the calls one
    // by one would write, in one tight pass (pictures hold hundreds of thousands of pixels).
    void ByteColors(std::span<const Math::Rgba8> pixels);

    const std::string& Text() const { return _out; }
    std::string Take() { return std::move(_out); }

private:
    void Open(char bracket);
    void Close(char bracket);
    void BeforeValue();
    void Quoted(std::string_view text);
    void NewLine(size_t depth);

    struct Frame {
        bool object;
        size_t count;
    };
    std::string _out;
    std::vector<Frame> _frames;
    bool _afterKey = false;
    int _indent;
};

// Arrays and objects nest at most this deep; the loaders that walk a document recurse.
inline constexpr int kMaxJsonDepth = 128;

// Parses `text` into `document`; false with "line L, column C: reason" in `error`.
bool ParseJson(std::string_view text, JsonDocument& document, std::string& error);
// From `rest` on, the text is the original's from `original` on (until the next shift).
struct TextShift {
    size_t rest;
    size_t original;
};
// As above, for text cut out of `original` as `shifts` say: errors name the line and column
// in `original`.
bool ParseJson(std::string_view text, JsonDocument& document, std::string& error,
               std::string_view original, std::span<const TextShift> shifts);
// Lists of 8-bit colours written as ByteColors writes them, cut out of `text` so that the
// document parser never sees their hundreds of thousands of values: `rest` is the text with
// each such list replaced by {"$bytes": index}, `lists` holds the pixels and `shifts` where
// the pieces of `rest` stand in `text`. A list in any other form (hex strings, other key
// orders, a channel past 255) stays in `rest` for the parser to read or refuse as usual.
void LiftByteColorLists(std::string_view text, std::string& rest,
                        std::vector<std::vector<Math::Rgba8>>& lists,
                        std::vector<TextShift>& shifts);
inline constexpr std::string_view kLiftedBytesKey = "$bytes";

// A short description of a value's type for messages ("a string", "an array", ...).
std::string_view JsonTypeName(const JsonValue& value);

}  // namespace Engine::Data
