/*
 * Keeps typed values in a map and mirrors them to one JSON file. Open empties the map and has Load
 * fill it from the file; the getters read only the map, while Set and the deletes change it and
 * then call Save, which rewrites the whole file. No type is stored beside a value: Load tells int
 * from float by how the number is written. A file that Load cannot use is moved aside first,
 * because the next Save would replace it.
 */
#include "Engine/Platform/Preferences.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"

namespace Engine::Platform {

namespace {

// Through the float's shortest text, so 0.1f is saved as 0.1 and reads back as the same float.
double AsShortestDouble(const float value) {
    char text[32];
    // Without a precision, to_chars gives the fewest digits that read back as the same float; a
    // plain cast of 0.1f would be saved as 0.10000000149011612. It writes no terminator, which
    // strtod needs, so one is added at result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

// Null both for a missing key and for a value of another type. Nothing is converted: GetFloat on a
// key that holds the int 3 returns the default.
template <class T, class Variant>
const T* Find(const Variant& values, const std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

// The JSON parser stores non-negative integers as unsigned and negative ones as signed, so both
// forms are checked. The range test is made in 64 bits, before narrowing: 2147483647 is taken,
// while 2147483648 gives nullopt and Load then skips the key.
std::optional<int> AsInt(const nlohmann::json& value) {
    constexpr auto kMax = std::numeric_limits<int>::max();
    constexpr auto kMin = std::numeric_limits<int>::min();
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(kMax)) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= kMin && v <= kMax) return static_cast<int>(v);
    }
    return std::nullopt;
}

}  // namespace

// The first call opens the default file. Later calls compare the data folder's generation and
// reopen when it has changed, which replaces the values inside the same object, so references held
// by callers stay valid.
Preferences& Preferences::Instance() {
    static Preferences instance(DefaultFile());
    static std::uint32_t generation = DataFolder::Generation();
    if (generation != DataFolder::Generation()) {
        generation = DataFolder::Generation();
        instance.Open(DefaultFile());
    }
    return instance;
}

std::filesystem::path Preferences::DefaultFile() {
    return DataFolder::ConfigPath() / "preferences.json";
}

Preferences::Preferences(std::filesystem::path file) {
    Open(std::move(file));
}

void Preferences::Open(std::filesystem::path file) {
    _file = std::move(file);
    // Load only adds keys and may return early, so values of the previous file must go first.
    _values.clear();
    Load();
}

void Preferences::Load() {
    // Temporaries of runs killed mid-save; left alone, they would pile up in the folder.
    Files::RemoveStaleTemporaries(_file);
    std::error_code error;
    if (!std::filesystem::exists(_file, error)) return;  // first run: nothing stored yet
    std::string text;
    std::string why;
    if (!Files::Read(_file, text, why, kFileLimit)) {
        KeepAside("cannot be read (" + why + ")");
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value instead of a
    // throw.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        KeepAside("is corrupt (not a JSON object)");
        return;
    }
    std::string skipped;
    // AsInt is tried first, so 2 becomes an int and 2.0 a float. A number such as 1e39 fits a
    // double but not a float and is skipped rather than cast out of range. Skipped keys do not
    // enter the map, so the next Save leaves them out of the file.
    for (const auto& [key, value] : document.items()) {
        if (const std::optional<int> integer = AsInt(value))
            _values[key] = *integer;
        else if (value.is_number_float() &&
                 std::abs(value.get<double>()) <= std::numeric_limits<float>::max())
            _values[key] = static_cast<float>(value.get<double>());
        else if (value.is_string())
            _values[key] = value.get<std::string>();
        else
            skipped += (skipped.empty() ? "\"" : ", \"") + key + "\"";
    }
    if (!skipped.empty())
        Log::Warning("Preferences file {}: {} not an integer, float or string; ignored",
                     _file.string(), skipped);
}

void Preferences::KeepAside(const std::string& why) {
    // Only a file of ours is moved: a folder or a device in its place is not the store's.
    std::error_code kind;
    if (!std::filesystem::is_regular_file(_file, kind)) {
        Log::Warning("Preferences file {} {}; starting with no preferences", _file.string(), why);
        return;
    }
    std::string error;
    const std::filesystem::path aside = Files::KeepAside(_file, error);
    if (aside.empty()) {
        Log::Warning(
            "Preferences file {} {}; starting with no preferences (the file could not be moved "
            "aside: {})",
            _file.string(), why, error);
        return;
    }
    Log::Warning("Preferences file {} {}; starting with no preferences, the file is kept as {}",
                 _file.string(), why, aside.filename().string());
}

// Whole floats keep their type across a save: 2.0f is dumped as 2.0, which Load reads as a float,
// while the int 2 is dumped as 2.
bool Preferences::Save() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (const int* i = std::get_if<int>(&value))
            document[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            document[key] = AsShortestDouble(*f);
        else
            document[key] = std::get<std::string>(value);
    }
    // Replace, not throw, on a string that is not UTF-8: the other values must still be saved.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    return Files::WriteAtomic(_file, text + "\n");
}

int Preferences::GetInt(const std::string_view key, const int defaultValue) const {
    const int* value = Find<int>(_values, key);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(const std::string_view key, const float defaultValue) const {
    const float* value = Find<float>(_values, key);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(const std::string_view key,
                                   const std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(_values, key);
    return value ? *value : std::string(defaultValue);
}

// The new value replaces the old one whatever its type was. The map keeps it even when Save fails,
// since the result is not passed on.
void Preferences::Set(const std::string_view key, Value value) {
    const auto found = _values.find(key);
    if (found == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        found->second = std::move(value);
    Save();
}

void Preferences::SetInt(const std::string_view key, const int value) {
    Set(key, value);
}

void Preferences::SetFloat(const std::string_view key, const float value) {
    // JSON has no form for NaN or infinity: the library would dump null, which Load skips, so the
    // key would be lost at the next start. The old value stays.
    if (!std::isfinite(value)) {
        Log::Warning("Preference \"{}\" not set: {} cannot be stored", key, value);
        return;
    }
    Set(key, value);
}

void Preferences::SetString(const std::string_view key, const std::string_view value) {
    Set(key, std::string(value));
}

Preferences::Kind Preferences::KindOf(const std::string_view key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return Kind::None;
    if (std::holds_alternative<int>(found->second)) return Kind::Int;
    return std::holds_alternative<float>(found->second) ? Kind::Float : Kind::String;
}

bool Preferences::HasKey(const std::string_view key) const {
    return _values.find(key) != _values.end();
}

void Preferences::DeleteKey(const std::string_view key) {
    const auto found = _values.find(key);
    // A missing key changes nothing, so the disk write is spared.
    if (found == _values.end()) return;
    _values.erase(found);
    Save();
}

// The file itself stays, rewritten as an empty JSON object.
void Preferences::DeleteAll() {
    _values.clear();
    Save();
}

}  // namespace Engine::Platform
