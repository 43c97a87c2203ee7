#include "Engine/Data/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace Engine::Data {

// An indent of 0 or less gives compact output without breaks. `depth` is the number of containers
// around the next token: indent 4 and depth 2 give a newline and eight spaces.
void JsonWriter::NewLine(size_t depth) {
    if (_indent <= 0) return;
    _out.push_back('\n');
    _out.append(depth * static_cast<size_t>(_indent), ' ');
}

// A member's value returns early, since Key has already placed the comma and counted the member.
// An array element goes on to place its own, and the root has no frame and so no separator.
void JsonWriter::BeforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (_frames.empty()) return;
    Frame& frame = _frames.back();
    if (frame.count++ > 0) _out.push_back(',');
    NewLine(_frames.size());
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    _out.push_back(bracket);
    _frames.push_back({bracket == '{', 0});
}

// The frame is popped before the line break, so the bracket lines up with the line that opened the
// container. An empty container gets no break and stays `[]` or `{}`. A frame must be open, as
// back() on an empty vector is undefined.
void JsonWriter::Close(char bracket) {
    const bool hadItems = _frames.back().count > 0;
    _frames.pop_back();
    if (hadItems) NewLine(_frames.size());
    _out.push_back(bracket);
}

void JsonWriter::Key(std::string_view key) {
    Frame& frame = _frames.back();
    if (frame.count++ > 0) _out.push_back(',');
    NewLine(_frames.size());
    Quoted(key);
    _out.append(_indent > 0 ? ": " : ":");
    _afterKey = true;
}

void JsonWriter::Null() {
    BeforeValue();
    _out.append("null");
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    _out.append(value ? "true" : "false");
}

void JsonWriter::Int(long long value) {
    BeforeValue();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::Uint(unsigned long long value) {
    BeforeValue();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::Float(float value) {
    // JSON has no NaN or infinity; null shows that one was there (zero would hide it), and a
    // reader that needs a number refuses it.
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    if (value == 0.0f) value = 0.0f;  // no "-0"
    char buffer[32];
    // Without a format, to_chars gives the shortest text that reads back as the same float: 0.1f
    // becomes 0.1, where widening it to double first would give 0.10000000149011612.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    // Negative zero compares equal to zero, so the assignment drops its sign.
    if (value == 0.0) value = 0.0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    Quoted(value);
}

// Copies stretches that need no escape in one append; `plain` is the start of the stretch not yet
// copied. For a"b the quote at index 1 flushes a, adds \" and sets `plain` to 2, and the append
// after the loop brings b.
void JsonWriter::Quoted(std::string_view value) {
    _out.push_back('"');
    size_t plain = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up pass unchanged; as negative chars they would
        // fall below 0x20 and be escaped.
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        _out.append(value.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"':
                _out.append("\\\"");
                break;
            case '\\':
                _out.append("\\\\");
                break;
            case '\n':
                _out.append("\\n");
                break;
            case '\r':
                _out.append("\\r");
                break;
            case '\t':
                _out.append("\\t");
                break;
            default: {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                _out.append(escaped);
            }
        }
    }
    _out.append(value.data() + plain, value.size() - plain);
    _out.push_back('"');
}

// `json` must be one complete value: it is copied as it stands and counts as a single element or
// member value.
void JsonWriter::Raw(std::string_view json) {
    BeforeValue();
    _out.append(json);
}

namespace {

// "0" to "255", each with its length, for the pixel writer.
struct ByteDigits {
    char text[256][4];
    unsigned char length[256];
    ByteDigits() {
        for (int value = 0; value < 256; ++value) {
            const auto end = std::to_chars(text[value], text[value] + 4, value).ptr;
            length[value] = static_cast<unsigned char>(end - text[value]);
        }
    }
};

// A piece of a pixel's text, copied in whole 16-byte strides (fixed-size copies compile to a
// couple of moves; a call per piece was most of the writer's time). The strides may run past
// the piece, so both it and the output keep kStride bytes of room.
constexpr size_t kStride = 16;
struct Piece {
    char text[96] = {};
    size_t size = 0;
    explicit Piece(const std::string_view from) : size(from.size()) {
        std::memcpy(text, from.data(), from.size());
    }
    // The longest text whose strides all stay inside `text`: 96 - 16 = 80.
    static constexpr size_t kLongest = sizeof(text) - kStride;
};

// Returns the end of the piece, not of the bytes written: 20 characters take two strides, 32
// bytes, and the next write starts at 20, over the surplus.
char* Put(char* out, const Piece& piece) {
    for (size_t i = 0; i < piece.size; i += kStride)
        std::memcpy(out + i, piece.text + i, kStride);
    return out + piece.size;
}

// Writes four bytes but advances by the digits alone: 7 moves `out` by one, 255 by three.
char* PutByte(char* out, const std::uint8_t value) {
    static const ByteDigits digits;
    std::memcpy(out, digits.text[value], 4);  // the table has room; only `length` counts
    return out + digits.length[value];
}

}  // namespace

void JsonWriter::ByteColors(const std::span<const Math::Rgba8> pixels) {
    // The same text as BeginArray, then BeginObject, Key and Int per channel: elements one level
    // below the list, their keys one below that.
    const size_t depth = _frames.size();
    const bool pretty = _indent > 0;
    const auto pad = [&](const size_t level) {
        if (!pretty) return std::string();
        std::string line(1 + level * static_cast<size_t>(_indent), ' ');
        line.front() = '\n';
        return line;
    };
    const std::string separator = pretty ? ": " : ":";
    const auto key = [&](const char* name) {
        return std::string(",").append(pad(depth + 2)).append(name).append(separator);
    };
    const std::string open = pad(depth + 1) + "{" + pad(depth + 2) + "\"r\"" + separator;
    const std::string green = key("\"g\"");
    const std::string blue = key("\"b\"");
    const std::string alpha = key("\"a\"");
    const std::string close = pad(depth + 1) + "}";
    if (open.size() > Piece::kLongest) {  // nested past any real record: the plain way
        BeginArray();
        for (const Math::Rgba8& pixel : pixels) {
            BeginObject();
            Key("r");
            Int(pixel.r);
            Key("g");
            Int(pixel.g);
            Key("b");
            Int(pixel.b);
            Key("a");
            Int(pixel.a);
            EndObject();
        }
        EndArray();
        return;
    }
    BeforeValue();
    if (pixels.empty()) {
        _out.append("[]");
        return;
    }
    const Piece pieces[5] = {Piece(open), Piece(green), Piece(blue), Piece(alpha), Piece(close)};
    const size_t perPixel = 1 + open.size() + green.size() + blue.size() + alpha.size() +
                            close.size() + 4 * 4 + kStride;
    _out.reserve(_out.size() + 2 + pad(depth).size() + pixels.size() * perPixel);
    // Pixels go through a small buffer: appending it whole is cheaper than growing the text
    // (and filling it) for every pixel.
    char buffer[16384];
    char* out = buffer;
    *out++ = '[';
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (static_cast<size_t>(out - buffer) + perPixel > sizeof buffer) {
            _out.append(buffer, out);
            out = buffer;
        }
        if (i > 0) *out++ = ',';
        out = PutByte(Put(out, pieces[0]), pixels[i].r);
        out = PutByte(Put(out, pieces[1]), pixels[i].g);
        out = PutByte(Put(out, pieces[2]), pixels[i].b);
        out = PutByte(Put(out, pieces[3]), pixels[i].a);
        out = Put(out, pieces[4]);
    }
    _out.append(buffer, out);
    _out.append(pad(depth)).push_back(']');
}

namespace {

// The text between two channels' digits (or between a pixel's alpha and the next pixel's red),
// as the first pixel of a list showed it.
struct Gap {
    static constexpr size_t kLongest = 64;
    char text[kLongest];
    size_t size = 0;

    bool Learn(const std::string_view from) {
        if (from.size() > kLongest) return false;
        std::memcpy(text, from.data(), from.size());
        size = from.size();
        return true;
    }
    // Whether the bytes at `at` (at least `size` of them) are this gap's, compared 16 or 8 at a
    // time (fixed-size compares compile to a couple of vector instructions): the last piece
    // overlaps the one before it rather than reading past the gap.
    [[gnu::always_inline]] bool At(const char* at) const {
        if (size >= 16) {
            bool same = true;
            for (size_t i = 0; i + 16 < size; i += 16)
                same &= std::memcmp(at + i, text + i, 16) == 0;
            return same & (std::memcmp(at + size - 16, text + size - 16, 16) == 0);
        }
        if (size >= 8)
            return ((Word(at) ^ Word(text)) | (Word(at + size - 8) ^ Word(text + size - 8))) == 0;
        return std::memcmp(at, text, size) == 0;
    }
    static std::uint64_t Word(const char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
};

// A channel's 1 to 3 digits at `at` (which has 3 bytes to read), without a branch per digit;
// false for no digit, a leading zero or a value past 255. A fourth digit is left for the gap
// after it to refuse.
[[gnu::always_inline]] inline bool FastChannel(const char*& at, std::uint8_t& out) {
    const unsigned d0 = static_cast<unsigned char>(at[0]) - unsigned{'0'};
    const unsigned d1 = static_cast<unsigned char>(at[1]) - unsigned{'0'};
    const unsigned d2 = static_cast<unsigned char>(at[2]) - unsigned{'0'};
    const bool two = d1 <= 9;
    const bool three = two && d2 <= 9;
    const unsigned value = three ? d0 * 100 + d1 * 10 + d2 : two ? d0 * 10 + d1 : d0;
    const size_t digits = 1 + size_t{two} + size_t{three};
    if (d0 > 9 || value > 255 || (digits > 1 && d0 == 0)) return false;
    out = static_cast<std::uint8_t>(value);
    at += digits;
    return true;
}

// Reads one colour list in the writer's form from `at` (its '['); false, reading nothing, for
// any other form. Each pixel is read by the general scanner
// until two have shown the gaps between the digits; from then on a pixel whose gaps are those
// very bytes is read by the fast path, and any other one (the list's end, other spacing) by
// the general scanner again, so both accept and refuse the same texts.
class ByteColorScanner {
public:
    explicit ByteColorScanner(const std::string_view text) : _text(text) {}

    bool List(size_t at, std::vector<Math::Rgba8>& pixels, size_t& end) {
        _at = at + 1;
        _learned = false;
        pixels.clear();
        Space();
        if (!Is('{')) return false;  // empty or not objects: the parser's business
        if (!Char('{') || !Key('r')) return false;
        for (;;) {
            if (_learned) ReadFast(pixels);
            // At a pixel's red digits.
            Math::Rgba8 pixel;
            size_t starts[4];
            size_t ends[4];
            std::uint8_t* channels[4] = {&pixel.r, &pixel.g, &pixel.b, &pixel.a};
            for (int c = 0; c < 4; ++c) {
                if (c > 0 && (!Char(',') || !Key("rgba"[c]))) return false;
                starts[c] = _at;
                if (!Digits(*channels[c])) return false;
                ends[c] = _at;
            }
            if (!Char('}')) return false;
            pixels.push_back(pixel);
            if (Char(']')) break;
            if (!Char(',') || !Char('{') || !Key('r')) return false;
            if (!_learned) Learn(starts, ends, pixels);
        }
        if (pixels.capacity() > 2 * pixels.size()) pixels.shrink_to_fit();
        end = _at;
        return true;
    }

private:
    // From a pixel's red digits, the pixels in the learned form, each up to the next one's red
    // digits; stops, reading nothing more, before the first that differs.
    void ReadFast(std::vector<Math::Rgba8>& pixels) {
        const char* const last = _text.data() + _text.size();
        const char* at = _text.data() + _at;
        // Room for four channels of three digits, the gaps and the last digits' overread.
        while (static_cast<size_t>(last - at) >= _perPixel + 10) {
            const char* next = at;
            Math::Rgba8 pixel;
            if (!FastChannel(next, pixel.r) || !_gaps[0].At(next)) break;
            next += _gaps[0].size;
            if (!FastChannel(next, pixel.g) || !_gaps[1].At(next)) break;
            next += _gaps[1].size;
            if (!FastChannel(next, pixel.b) || !_gaps[2].At(next)) break;
            next += _gaps[2].size;
            if (!FastChannel(next, pixel.a) || !_gaps[3].At(next)) break;
            next += _gaps[3].size;
            pixels.push_back(pixel);
            at = next;
        }
        _at = static_cast<size_t>(at - _text.data());
    }

    // The gaps of the pixel just read (its digits from starts to ends), now at the next one's
    // red digits; room for as many pixels as the rest of the text could hold.
    void Learn(const size_t* starts, const size_t* ends, std::vector<Math::Rgba8>& pixels) {
        _learned = true;
        for (int c = 0; c < 3; ++c)
            _learned = _learned && _gaps[c].Learn(_text.substr(ends[c], starts[c + 1] - ends[c]));
        _learned = _learned && _gaps[3].Learn(_text.substr(ends[3], _at - ends[3]));
        if (!_learned) return;
        _perPixel = 4;  // a digit a channel at least
        for (const Gap& gap : _gaps)
            _perPixel += gap.size;
        pixels.reserve(pixels.size() + (_text.size() - _at) / _perPixel + 1);
    }

    bool Is(const char c) const { return _at < _text.size() && _text[_at] == c; }
    void Space() {
        while (_at < _text.size()) {
            const char c = _text[_at];
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return;
            ++_at;
        }
    }
    // `c` after optional white space, then white space.
    bool Char(const char c) {
        Space();
        if (!Is(c)) return false;
        ++_at;
        Space();
        return true;
    }
    // "key" and its colon, then white space.
    bool Key(const char key) {
        if (_at + 3 > _text.size() || _text[_at] != '"' || _text[_at + 1] != key ||
            _text[_at + 2] != '"')
            return false;
        _at += 3;
        return Char(':');
    }
    bool Digits(std::uint8_t& out) {
        unsigned value = 0;
        size_t digits = 0;
        while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9' && digits < 4) {
            value = value * 10 + static_cast<unsigned>(_text[_at] - '0');
            ++_at;
            ++digits;
        }
        // JSON has no leading zeros; larger values and other numbers are the parser's to refuse.
        if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && _text[_at - digits] == '0'))
            return false;
        if (_at < _text.size() && (_text[_at] == '.' || _text[_at] == 'e' || _text[_at] == 'E'))
            return false;
        out = static_cast<std::uint8_t>(value);
        return true;
    }

    std::string_view _text;
    size_t _at = 0;
    // Red to green, green to blue, blue to alpha, alpha to the next pixel's red.
    Gap _gaps[4];
    size_t _perPixel = 0;
    bool _learned = false;
};

// The index just past the string, comment or single character at `at`.
size_t SkipToken(const std::string_view text, size_t at) {
    const char c = text[at];
    if (c == '"') {
        for (++at; at < text.size(); ++at) {
            if (text[at] == '\\') {
                ++at;
            } else if (text[at] == '"') {
                return at + 1;
            }
        }
        return text.size();
    }
    if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
        const size_t end = text.find('\n', at);
        return end == std::string_view::npos ? text.size() : end;
    }
    if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
        const size_t end = text.find("*/", at + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return at + 1;
}

}  // namespace

void LiftByteColorLists(const std::string_view text, std::string& rest,
                        std::vector<std::vector<Math::Rgba8>>& lists,
                        std::vector<TextShift>& shifts) {
    rest.clear();
    lists.clear();
    shifts.clear();
    ByteColorScanner scanner(text);
    std::vector<Math::Rgba8> pixels;
    size_t copied = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = 0;
        if (text[at] == '[' && scanner.List(at, pixels, end)) {
            rest.append(text.substr(copied, at - copied));
            shifts.push_back({rest.size(), at});
            rest.append("{\"").append(kLiftedBytesKey).append("\": ");
            rest.append(std::to_string(lists.size())).append("}");
            shifts.push_back({rest.size(), end});
            lists.push_back(std::move(pixels));
            pixels = {};
            at = copied = end;
            continue;
        }
        at = SkipToken(text, at);
    }
    rest.append(text.substr(copied));
}

namespace {

// Builds the document from the reader's events. Numbers arrive as their text, so that each is
// converted exactly (rapidjson's own full-precision mode overruns its tables on long numbers),
// and nesting is counted as it opens, so that a too-deep file stops at the place it goes wrong.
class DocumentBuilder {
public:
    explicit DocumentBuilder(JsonDocument& document) : _allocator(document.GetAllocator()) {
        _values.reserve(64);
    }

    bool Null() { return Push(JsonValue()); }
    bool Bool(bool value) { return Push(JsonValue(value)); }
    // ParseJson has the reader deliver numbers as text, so they arrive at RawNumber; the typed
    // number events complete the handler interface that the reader's template compiles against.
    bool Int(int value) { return Push(JsonValue(value)); }
    bool Uint(unsigned value) { return Push(JsonValue(value)); }
    bool Int64(int64_t value) { return Push(JsonValue(value)); }
    bool Uint64(uint64_t value) { return Push(JsonValue(value)); }
    bool Double(double value) { return Push(JsonValue(value)); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        JsonValue number;
        if (!ToNumber(std::string_view(text, length), number)) return false;
        return Push(std::move(number));
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        // Passing the allocator copies the text into the document, since the reader's buffer does
        // not outlast the call.
        return Push(JsonValue(text, length, _allocator));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return String(text, length, copy);
    }
    bool StartObject() { return Open(rapidjson::kObjectType); }
    bool StartArray() { return Open(rapidjson::kArrayType); }
    // The stack holds an open container followed by its finished children. For {"a":1,"b":2} that
    // is object, a, 1, b, 2: with two members `first` is 5 - 4 = 1 and the object sits at 0.
    // AddMember moves the entries out and Close drops what is left of them, so the object remains
    // as one value for its parent.
    bool EndObject(rapidjson::SizeType members) {
        const size_t first = _values.size() - 2 * size_t{members};
        JsonValue& object = _values[first - 1];
        for (size_t i = first; i < _values.size(); i += 2)
            object.AddMember(_values[i], _values[i + 1], _allocator);
        return Close(first);
    }
    bool EndArray(rapidjson::SizeType elements) {
        // Elements take one entry each, where members take two: [7,8] leaves three entries, so
        // `first` is 3 - 2 = 1.
        const size_t first = _values.size() - elements;
        JsonValue& array = _values[first - 1];
        array.Reserve(elements, _allocator);
        for (size_t i = first; i < _values.size(); ++i)
            array.PushBack(_values[i], _allocator);
        return Close(first);
    }

    JsonValue& Root() { return _values.front(); }
    const std::string& Failure() const { return _failure; }

private:
    bool Push(JsonValue&& value) {
        _values.push_back(std::move(value));
        return true;
    }
    bool Open(rapidjson::Type type) {
        // Close gives the level back, so siblings do not add up. Nesting of exactly kMaxJsonDepth
        // passes; returning false makes the reader stop, and ParseJson reports `_failure`.
        if (++_depth > kMaxJsonDepth) {
            _failure =
                "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects";
            return false;
        }
        return Push(JsonValue(type));
    }
    bool Close(size_t first) {
        _values.resize(first);  // the moved-from entries
        --_depth;
        return true;
    }
    // Integers stay integers while they fit 64 bits, as rapidjson keeps them; the rest are
    // doubles, correctly rounded.
    bool ToNumber(std::string_view text, JsonValue& out) {
        const char* begin = text.data();
        const char* end = begin + text.size();
        // 18446744073709551615 still fits uint64_t; one more makes from_chars fail and falls
        // through to the double below.
        if (text.find_first_of(".eE") == std::string_view::npos) {
            if (text.starts_with('-')) {
                int64_t value = 0;
                if (const auto r = std::from_chars(begin, end, value);
                    r.ec == std::errc() && r.ptr == end) {
                    out.SetInt64(value);
                    return true;
                }
            } else {
                uint64_t value = 0;
                if (const auto r = std::from_chars(begin, end, value);
                    r.ec == std::errc() && r.ptr == end) {
                    out.SetUint64(value);
                    return true;
                }
            }
        }
        double value = 0.0;
        const auto r = std::from_chars(begin, end, value);
        if (r.ec == std::errc() && r.ptr == end) {
            out.SetDouble(value);
            return true;
        }
        // from_chars reports overflow and underflow with the same error, so the text itself has to
        // tell them apart. Underflow becomes a zero that keeps its sign.
        if (r.ec == std::errc::result_out_of_range && IsTiny(text)) {
            out.SetDouble(text.starts_with('-') ? -0.0 : 0.0);
            return true;
        }
        _failure = "the number " + std::string(text.substr(0, 40)) +
                   (text.size() > 40 ? "..." : "") + " is too large for a double";
        return false;
    }
    // Out of range below the smallest double rather than above the largest: a negative
    // exponent, or no digit but zero before the point.
    static bool IsTiny(std::string_view text) {
        const size_t e = text.find_first_of("eE");
        if (e != std::string_view::npos) return e + 1 < text.size() && text[e + 1] == '-';
        const std::string_view whole = text.substr(text.starts_with('-') ? 1 : 0);
        // 0.000...1 has its first other character at 1, which is the point, so it is tiny. A
        // 400-digit integer gives 0 against npos and is not.
        return whole.find_first_not_of('0') == whole.find('.');
    }

    JsonDocument::AllocatorType& _allocator;
    std::vector<JsonValue> _values;
    int _depth = 0;
    std::string _failure;
};

}  // namespace

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

bool ParseJson(std::string_view text, JsonDocument& document, std::string& error,
               const std::string_view original, const std::span<const TextShift> shifts) {
    // Comments are allowed: designers annotate scene files. The iterative reader keeps deep
    // nesting off the stack.
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag |
                                rapidjson::kParseNumbersAsStringsFlag;
    document.SetNull();
    DocumentBuilder builder(document);
    // A whole UTF-8 byte-order mark is skipped here, not by rapidjson's encoded stream, which
    // takes its bytes one by one and so passes a cut mark ("\xEF\xBB") over as if whole.
    const size_t mark = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    rapidjson::MemoryStream stream(text.data() + mark, text.size() - mark);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
    if (result) {
        static_cast<JsonValue&>(document).Swap(builder.Root());
        return true;
    }
    // Where the failure is in the original text: after the last cut before it, as far on.
    size_t offset = result.Offset() + mark;
    const auto shift =
        std::upper_bound(shifts.begin(), shifts.end(), offset,
                         [](const size_t at, const TextShift& cut) { return at < cut.rest; });
    if (shift != shifts.begin())
        offset = std::prev(shift)->original + (offset - std::prev(shift)->rest);
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < original.size(); ++i) {
        if (original[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    error = "malformed JSON at line " + std::to_string(line) + ", column " +
            std::to_string(column) + ": " +
            (builder.Failure().empty() ? std::string(rapidjson::GetParseError_En(result.Code()))
                                       : builder.Failure());
    return false;
}

bool ParseJson(const std::string_view text, JsonDocument& document, std::string& error) {
    return ParseJson(text, document, error, text, {});
}

// Each name carries its article, to fit a sentence such as "got a string"; rapidjson's two boolean
// types share one.
std::string_view JsonTypeName(const JsonValue& value) {
    switch (value.GetType()) {
        case rapidjson::kNullType:
            return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType:
            return "a boolean";
        case rapidjson::kObjectType:
            return "an object";
        case rapidjson::kArrayType:
            return "an array";
        case rapidjson::kStringType:
            return "a string";
        case rapidjson::kNumberType:
            return "a number";
    }
    return "a value";
}

}  // namespace Engine::Data
