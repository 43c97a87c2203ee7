#pragma once
// Scenes as files: assets/scenes/<Name>.json holds {"objects": [...]}, each object with "name",
// "id", "tag", "layer" (name or number), "active", "transform" {"position", "rotation" (Euler
// degrees), "scale"}, "components" [{"type": "Full::Name", "enabled", "fields": {...}}] and
// "children"; or a prefab instance {"prefab": "prefabs/X.json", ...the same keys to override,
// "overrides": [{"path": "Child/Sub", "type": "Full::Name", "fields": {...}}]}.
// References name objects of the same file by path from a root ("Yard/Stack") or by "#id";
// inside a prefab, paths start at the prefab's root. A load either builds the whole scene in one
// creation batch or builds nothing and reports one message naming the file, object and field.
#include <string>
#include <string_view>

namespace Engine::Core {
class Scene;
class SceneManager;
}  // namespace Engine::Core

namespace Engine::Data {

class SceneFiles {
public:
    // "scenes/<name>.json", relative to the asset root.
    static std::string PathOf(std::string_view name);
    // Builds the named scene's file into `scene`; false (logged at error level and returned in
    // `error`) when anything is wrong, and then nothing was created.
    static bool Load(std::string_view name, Core::Scene& scene, std::string* error = nullptr);
    // A file by its path under the asset root.
    static bool LoadFile(const std::string& path, Core::Scene& scene, std::string* error = nullptr);
    // Scene text; `label` stands for the file in messages.
    static bool LoadText(std::string_view text, std::string_view label, Core::Scene& scene,
                         std::string* error = nullptr);
    // Makes the scene manager read scene files for names that have no builder.
    static void Install(Core::SceneManager& scenes);
};

}  // namespace Engine::Data
