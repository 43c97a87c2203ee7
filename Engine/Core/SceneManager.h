#pragma once
// Scene loading by name. A name is built by a registered builder when there is one, or read
// from a scene file by the registered file loader. Loading is requested at any time and done
// at the end of the frame: every object of the old scene is destroyed, the new one built
// from scratch.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine::Core {

class Scene;

class SceneManager {
public:
    // Builds the objects of a scene; the runtime wraps it in a creation batch.
    using Builder = std::function<void(Scene&)>;
    // Fills a scene from its file; false (after logging why) when the file is unusable.
    using FileLoader = std::function<bool(std::string_view name, Scene&)>;

    void RegisterBuilder(std::string name, Builder builder);
    void SetFileLoader(FileLoader loader) { _fileLoader = std::move(loader); }
    // False when no builder is registered and the file loader fails or is missing.
    bool Build(std::string_view name, Scene& scene) const;

private:
    std::unordered_map<std::string, Builder> _builders;
    FileLoader _fileLoader;
};

}  // namespace Engine::Core
