#pragma once
// Object templates as files (assets/prefabs/*.json, one object tree in the scene file's object
// form). A prefab is an asset: loaded once by path, checked whole when loaded, shared by every
// field that names it. Instantiating builds a fresh tree from the data, with references inside
// the prefab bound to the new copy, inside a creation batch: the copy's OnCreates run when it is
// complete (or when the outer batch closes, during a scene load).
//     std::shared_ptr<const Engine::Data::Prefab> leafPrefab;       // a field, "prefabs/Leaf.json"
//     Object& leaf = Engine::Data::Prefabs::Copy(*leafPrefab, &parent);
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Object.h"
#include "Engine/Data/Json.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Scene;
}

namespace Engine::Data {

class Prefab {
public:
    Prefab(std::string path, std::unique_ptr<JsonDocument> document)
        : _path(std::move(path)), _document(std::move(document)) {}

    const std::string& Path() const { return _path; }
    const JsonValue& Root() const { return *_document; }
    std::string Name() const;

    // The loader the asset cache uses for prefab fields; registered by this layer.
    static std::shared_ptr<const Prefab> Load(const std::string& path, std::string& error);
    // A prefab from its text, checked whole; `path` names it in messages.
    static std::shared_ptr<const Prefab> FromText(const std::string& path, std::string_view text,
                                                  std::string& error);

private:
    std::string _path;
    std::unique_ptr<JsonDocument> _document;
};

using PrefabRef = std::shared_ptr<const Prefab>;

class Prefabs {
public:
    // A copy under `parent` (keeping the prefab root's local pose), or at the scene's root, in
    // the parent's scene or else the running scene.
    static Core::Object& Copy(const Prefab& prefab, Core::Transform* parent = nullptr);
    // A copy placed at a world position and rotation.
    static Core::Object& Copy(const Prefab& prefab, const Math::Vector3& position,
                              const Math::Quaternion& rotation, Core::Transform* parent = nullptr);
    static Core::Object& Copy(const Prefab& prefab, Core::Scene& scene,
                              Core::Transform* parent = nullptr);
    // By asset path; null (after logging why) when the prefab cannot be loaded.
    static Core::Object* Copy(const std::string& path, Core::Transform* parent = nullptr);
};

}  // namespace Engine::Data
