#pragma once
// The key-value preference store: integer, float and string values under string keys, kept in a
// small JSON file (preferences.json in the config folder, or in --data-dir when given). Every
// change is written at once, atomically; a failed write keeps the old file. A corrupt or
// unreadable file (a folder, a FIFO, more than kFileLimit bytes) logs one warning and the store
// starts empty, the damaged file kept aside beside it (NAME.bad-<time>) so that the next write
// does not overwrite it; reading a key with the wrong type gives the default. Opening removes the
// temporaries that killed runs left.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Platform {

class Preferences {
public:
    static constexpr size_t kFileLimit = size_t{1} << 20;

    // The game's store at DefaultFile(). It reopens by itself when the data-dir override changes;
    // the reference stays valid.
    static Preferences& Instance();
    static std::filesystem::path DefaultFile();

    // A store kept in file, read now (tests use their own folders).
    explicit Preferences(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    // Not-a-number and infinities have no JSON form; they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    enum class Kind { None, Int, Float, String };
    // What is stored under key; None when nothing is.
    Kind KindOf(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // False when the file could not be written (the values stay in memory).
    bool Save() const;

    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;

    void Open(std::filesystem::path file);
    void Load();
    void KeepAside(const std::string& why);
    void Set(std::string_view key, Value value);

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace Engine::Platform
