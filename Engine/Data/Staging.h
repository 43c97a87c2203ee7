#pragma once
// The building site of scene loads and prefab copies. Objects are read from data into staged
// records, components are made but not attached, every field is read and every reference
// resolved; only when all of that succeeded are the objects created in the scene, in one
// creation batch. On any failure nothing is created, so nothing half-loaded ever runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Data/FieldType.h"
#include "Engine/Data/Json.h"
#include "Engine/Data/Prefab.h"

namespace Engine::Core {
class Scene;
}

namespace Engine::Data {

class Staging final : public ReferenceResolver {
public:
    // Counts a file may ask for: far past any real scene (the yard has 338 objects, at most 20
    // children and 8 components to an object), close enough that a list multiplied by a bad
    // edit fails at once instead of building for half a minute.
    static constexpr size_t kMaxChildren = 1024;        // per object, and a scene's roots
    static constexpr size_t kMaxComponents = 64;        // per object
    static constexpr size_t kMaxObjectsPerFile = 8192;  // a scene or prefab file's own objects
    static constexpr size_t kMaxObjects = 32768;        // one load, prefab copies included

    // Stages the top-level "objects" of a scene file; false with Error() set.
    bool AddScene(const JsonValue& document, std::string_view file);
    // Stages one copy of a prefab at the root; false with Error() set.
    bool AddPrefab(const Prefab& prefab);
    // Reads every staged field; false with Error() set.
    bool ReadFields();
    // Creates the staged objects in `scene` (roots under `parent`) inside one creation batch
    // and returns the roots. Call only after ReadFields succeeded.
    std::vector<Core::Object*> Create(Core::Scene& scene, Core::Transform* parent);

    const std::string& Error() const { return _error; }
    size_t ObjectCount() const { return _objects.size(); }

    int Find(std::string_view reference, std::string& why) override;
    const std::vector<StagedComponent>& ComponentsOf(int object) const override;
    void WhenCreated(int object, std::function<void(Core::Object&)> fixup) override;

private:
    struct FieldSource {
        std::string_view key;
        const JsonValue* value;
        int scope;
    };
    struct Component {
        std::unique_ptr<Core::Component> instance;
        const ComponentType* type;
        int scope;  // the file that adds the component
        bool enabled = true;
        std::vector<FieldSource> fields;  // one per key: an override replaces the prefab's
    };
    struct Object {
        std::string name = "Object";
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Math::Vector3 position{0.0f};
        Math::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Math::Vector3 scale{1.0f};
        int parent = -1;
        std::vector<int> children;
        std::vector<Component> components;
        std::vector<StagedComponent> staged;
        std::vector<std::function<void(Core::Object&)>> fixups;
        Core::Object* created = nullptr;
    };
    struct Scope {
        std::string file;
        std::vector<int> roots;
        std::string rootName;  // a prefab's root under the name its own file gives it
        std::unordered_map<std::string, int> ids;
        std::unordered_map<std::string_view, std::vector<int>> rootsByName;  // built on first use
        size_t objects = 0;  // staged from this file
    };
    // Where a failure is reported.
    struct Where {
        int scope;
        int object;
    };

    int NewScope(std::string file);
    // Stages one object and its children; the index, or -1 after reporting.
    int AddObject(const JsonValue& json, int scope, int parent);
    int AddPrefabInstance(const JsonValue& json, int scope, int parent);
    bool ReadObjectKey(int object, std::string_view key, const JsonValue& value, int scope);
    bool ReadTransform(int object, const JsonValue& json, int scope);
    bool AttachComponent(int object, const JsonValue& json, int scope);
    bool ApplyOverride(int root, const JsonValue& json, int scope);
    // False, with the error set, when a required field of the component is left out or null.
    bool RequiredAreSet(const Component& component, const std::string& path);
    int FindChild(int parent, std::string_view segment) const;
    // False, reported, when `had` entries and the list's of `what` ("children", ...) come to
    // more than `limit`.
    bool WithinCount(Where where, const JsonValue& list, std::string_view what, size_t had,
                     size_t limit);
    int FindRoot(Scope& scope, std::string_view segment);
    std::string PathOf(int object) const;
    bool Fail(Where where, std::string_view what, std::string_view component = {},
              std::string_view field = {});

    std::vector<Object> _objects;
    std::vector<Scope> _scopes;
    std::vector<std::shared_ptr<const Prefab>> _prefabs;  // keeps their JSON alive
    int _readingScope = -1;
    std::string _error;
};

}  // namespace Engine::Data
