/*
 * Fills a scene by name: a registered builder takes precedence, so the file loader sees just the
 * names no builder claims.
 */
#include "Engine/Core/SceneManager.h"

#include "Engine/Platform/Log.h"

namespace Engine::Core {

void SceneManager::RegisterBuilder(std::string name, Builder builder) {
    // Registering a name again replaces its earlier builder.
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::Build(std::string_view name, Scene& scene) const {
    if (auto it = _builders.find(std::string(name)); it != _builders.end()) {
        it->second(scene);
        return true;
    }
    if (_fileLoader) return _fileLoader(name, scene);
    Platform::Log::Error("Scene \"{}\" is neither registered nor loadable from a file", name);
    return false;
}

}  // namespace Engine::Core
