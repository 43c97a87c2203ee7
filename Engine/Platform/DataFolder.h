#pragma once
// The persistent data folder (progress, logs, analytics): --data-dir when given, else
// $XDG_DATA_HOME/brightyard, else ~/.local/share/brightyard. It is created on first use. Reads of
// missing files return false and never throw; writes are atomic (see Files.h).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Platform {

class DataFolder {
public:
    // Set once at start-up from --data-dir; an empty path goes back to the user's folder. A
    // relative path is made absolute now, so later changes of the working folder do not move it.
    static void SetOverride(const std::filesystem::path& folder);
    static bool HasOverride();
    // Changes with every SetOverride, so holders of derived paths know to look again.
    static std::uint32_t Generation();

    static std::filesystem::path Path();
    static std::filesystem::path File(std::string_view name);
    // The user's config folder for the game ($XDG_CONFIG_HOME/brightyard, else
    // ~/.config/brightyard), or the override when one is set. Not created here.
    static std::filesystem::path ConfigPath();

    static bool ReadAllText(std::string_view name, std::string& contents);
    static bool WriteAllText(std::string_view name, std::string_view contents);
};

}  // namespace Engine::Platform
