#pragma once
// Shader sources are files in the asset root's shaders/ folder, the same for the desktop and
// the web build. A source as compiled is the platform's header line (the GLSL version; on
// the web also the default float precision), then the program's defines, then the file, in
// which each line `#include "name"` stands for the file shaders/name.
#include <string>
#include <string_view>

namespace Engine::Rendering {

class ShaderFiles {
public:
    // The lines every shader starts with on this platform.
    static const char* PlatformHeader();
    // The source of shaders/`file` as compiled; false with "shaders/<file>: reason" in `error`
    // when it, or a file it includes, cannot be read.
    static bool Compose(std::string_view file, std::string_view defines, std::string& source,
                        std::string& error);
};

}  // namespace Engine::Rendering
