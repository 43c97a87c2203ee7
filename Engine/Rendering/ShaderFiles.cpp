/*
 * Builds one shader text by writing the platform lines and the defines, then adding the file line
 * by line while replacing include lines with the files they name, recursively.
 */
#include "Engine/Rendering/ShaderFiles.h"

#include "Engine/Data/Assets.h"
#include "Engine/Rendering/ShaderHeader.h"

namespace Engine::Rendering {

namespace {

constexpr std::string_view kFolder = "shaders/";
constexpr std::string_view kInclude = "#include \"";
// Includes nest at most this deep, so a file that includes itself fails instead of looping.
constexpr int kIncludeDepth = 4;

// Adds to the source as it reads, so a failure leaves a partial text behind. Each level puts its
// own path before the error, which then reads as the chain of includes down to the cause.
bool Append(const std::string_view file, const int depth, std::string& source, std::string& error) {
    const std::string path = std::string(kFolder) + std::string(file);
    // The starting file has depth 0, so a chain of four includes below it passes and a fifth
    // fails.
    if (depth > kIncludeDepth) {
        error = path + ": includes nest more than " + std::to_string(kIncludeDepth) + " deep";
        return false;
    }
    std::string text;
    if (!Data::Assets::ReadFile(path, text, error)) return false;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        // Only a line that begins with exactly this text counts; an indented include is copied as
        // it is.
        if (line.starts_with(kInclude)) {
            const size_t close = line.find('"', kInclude.size());
            if (close == std::string_view::npos) {
                error = path + ": an #include line without its closing quote";
                return false;
            }
            const std::string_view name = line.substr(kInclude.size(), close - kInclude.size());
            if (!Append(name, depth + 1, source, error)) {
                error = path + ": " + error;
                return false;
            }
        } else {
            source.append(line);
            source.push_back('\n');
        }
        // Steps past the newline; after a last line without one, start lies beyond the size and
        // the loop ends.
        start = end + 1;
    }
    return true;
}

}  // namespace

const char* ShaderFiles::PlatformHeader() {
    return ShaderHeader::kVersion;
}

bool ShaderFiles::Compose(const std::string_view file, const std::string_view defines,
                          std::string& source, std::string& error) {
    // Assigning drops earlier content and puts the version line first, where GLSL requires it.
    source = PlatformHeader();
    source.append(defines);
    return Append(file, 0, source, error);
}

}  // namespace Engine::Rendering
