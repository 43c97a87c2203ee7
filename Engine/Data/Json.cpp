#include "Engine/Data/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include <rapidjson/error/en.h>

namespace Engine::Data {

void JsonWriter::NewLine(size_t depth) {
    if (_indent <= 0) return;
    _out.push_back('\n');
    _out.append(depth * static_cast<size_t>(_indent), ' ');
}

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
    BeforeValue();
    // JSON has no NaN or infinity; zero keeps the file readable.
    if (!std::isfinite(value) || value == 0.0f) value = 0.0f;  // no "-0" either
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    if (!std::isfinite(value) || value == 0.0) value = 0.0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    Quoted(value);
}

void JsonWriter::Quoted(std::string_view value) {
    _out.push_back('"');
    size_t plain = 0;
    for (size_t i = 0; i < value.size(); ++i) {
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

void JsonWriter::Raw(std::string_view json) {
    BeforeValue();
    _out.append(json);
}

bool ParseJson(std::string_view text, JsonDocument& document, std::string& error) {
    // Comments are allowed: designers annotate scene files.
    constexpr unsigned kFlags = rapidjson::kParseFullPrecisionFlag | rapidjson::kParseCommentsFlag;
    document.Parse<kFlags>(text.data(), text.size());
    if (!document.HasParseError()) return true;
    const size_t offset = document.GetErrorOffset();
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    error = "malformed JSON at line " + std::to_string(line) + ", column " +
            std::to_string(column) + ": " + rapidjson::GetParseError_En(document.GetParseError());
    return false;
}

bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    text.resize(size > 0 ? static_cast<size_t>(size) : 0);
    if (size > 0 && !in.read(text.data(), size)) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

bool WriteTextFile(const std::filesystem::path& file, std::string_view text, std::string& error) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) ||
            !out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, file, code);
    if (code) {
        error = "cannot replace " + file.string() + ": " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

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
