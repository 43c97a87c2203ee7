#pragma once
// The live scene as JSON (--dump-scene): every object with its name, tag, layer, active flags,
// world position, local transform and children, and every declared field (configuration and
// state) of every registered component; references are written as paths from the scene root
// ("Yard/Leaf[2]" for the third of several siblings named "Leaf"), assets as their paths.
// The dump is itself a scene file: loading it builds the same scene again.
#include <filesystem>
#include <string>

namespace Engine::Core {
class Scene;
class Object;
}  // namespace Engine::Core

namespace Engine::Data {

class SceneDump {
public:
    static std::string ToJson(const Core::Scene& scene);
    // Replaces the file at once; false (after logging why) when it cannot be written.
    static bool Write(const Core::Scene& scene, const std::filesystem::path& file);
    // The path a dump names an object by.
    static std::string PathOf(const Core::Object& object);
};

}  // namespace Engine::Data
