/*
 * Writes a running scene as JSON for inspection, including state fields, and gives objects
 * readable paths. A Dumper first names every object among its siblings, then walks the tree from
 * the roots, writing each object with its components and children. The names must be complete
 * before the walk, since a field may refer to an object that is written later. PathOf works out
 * the same kind of path for a single object without a Dumper.
 */
#include "Engine/Data/SceneDump.h"

#include <unordered_map>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Components.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"

namespace Engine::Data {

namespace {

bool IsRoot(const Core::Object& object) {
    return object.GetTransform().Parent() == nullptr;
}

// Names of siblings, each with "[k]" when siblings share it, so that a path names one object.
void NameSiblings(const std::vector<const Core::Object*>& siblings,
                  std::unordered_map<const Core::Object*, std::string>& segments) {
    // The keys are views of the objects' own names, so no name may change while this runs.
    std::unordered_map<std::string_view, size_t> counts;
    for (const Core::Object* sibling : siblings)
        ++counts[sibling->Name()];
    std::unordered_map<std::string_view, size_t> seen;
    for (const Core::Object* sibling : siblings) {
        const std::string& name = sibling->Name();
        // Numbers count from 0 in sibling order and only among equal names: Leaf, Prop, Leaf
        // become Leaf[0], Prop, Leaf[1].
        segments[sibling] =
            counts[name] > 1 ? name + "[" + std::to_string(seen[name]++) + "]" : name;
    }
}

// Includes the object itself. Children come in the parent's order and roots in the scene's order,
// as in Dumper's constructor, so both number equal names alike.
std::vector<const Core::Object*> SiblingsOf(const Core::Object& object) {
    std::vector<const Core::Object*> siblings;
    if (const Core::Transform* parent = object.GetTransform().Parent()) {
        for (const Core::Transform* child : parent->Children())
            siblings.push_back(&child->GetObject());
    } else {
        for (const auto& other : object.GetScene().Objects()) {
            if (IsRoot(*other)) siblings.push_back(other.get());
        }
    }
    return siblings;
}

class Dumper {
public:
    explicit Dumper(const Core::Scene& scene) : _scene(scene) {
        _context.includeState = true;
        // The callback holds this, so a copied or moved Dumper would still call back into the old
        // one.
        _context.pathOf = [this](const Core::Object& object) { return Path(object); };
        std::vector<const Core::Object*> roots;
        for (const auto& object : scene.Objects()) {
            if (IsRoot(*object)) roots.push_back(object.get());
            std::vector<const Core::Object*> children;
            for (const Core::Transform* child : object->GetTransform().Children())
                children.push_back(&child->GetObject());
            NameSiblings(children, _segments);
        }
        // Roots have no parent whose children would list them, so they are gathered across the
        // loop and named as one group.
        NameSiblings(roots, _segments);
    }

    std::string Run() {
        _out.BeginObject();
        _out.Key("scene");
        _out.String(_scene.Name());
        _out.Key("objects");
        _out.BeginArray();
        for (const auto& object : _scene.Objects()) {
            // Children are written by the recursion in WriteObject; without this test they would
            // appear a second time at the top level.
            if (IsRoot(*object)) WriteObject(*object);
        }
        _out.EndArray();
        _out.EndObject();
        return _out.Take();
    }

private:
    // Builds the path from the root down and caches it, so objects under one parent share the
    // work. The returned reference survives later insertions, because unordered_map does not move
    // its elements when it grows. The second Leaf under a root named Tree gives Tree/Leaf[1].
    const std::string& Path(const Core::Object& object) {
        auto it = _paths.find(&object);
        if (it != _paths.end()) return it->second;
        const Core::Transform* parent = object.GetTransform().Parent();
        const std::string& segment = _segments[&object];
        std::string path = parent ? Path(parent->GetObject()) + "/" + segment : segment;
        return _paths.emplace(&object, std::move(path)).first->second;
    }

    void WriteObject(const Core::Object& object) {
        const Core::Transform& transform = object.GetTransform();
        _out.BeginObject();
        _out.Key("name");
        _out.String(object.Name());
        _out.Key("tag");
        _out.String(object.Tag());
        _out.Key("layer");
        const std::string& layerName = Core::Layers::LayerToName(object.Layer());
        // A name is written only if it leads back to the same number. If layers 3 and 5 were both
        // named Prop and the lookup gave 3, an object on layer 5 would be written as 5, not as the
        // ambiguous name.
        if (!layerName.empty() && Core::Layers::NameToLayer(layerName) == object.Layer()) {
            _out.String(layerName);
        } else {
            _out.Int(object.Layer());
        }
        _out.Key("active");
        _out.Bool(object.ActiveSelf());
        _out.Key("activeInHierarchy");
        _out.Bool(object.ActiveInHierarchy());
        // Follows from the local poses of the object and its parents, but is written out so a
        // reader need not combine them.
        _out.Key("worldPosition");
        Codec<Math::Vector3>::Write(transform.Position(), _out, _context);
        _out.Key("transform");
        _out.BeginObject();
        _out.Key("position");
        Codec<Math::Vector3>::Write(transform.LocalPosition(), _out, _context);
        _out.Key("rotation");
        Codec<Math::Quaternion>::Write(transform.LocalRotation(), _out, _context);
        _out.Key("scale");
        Codec<Math::Vector3>::Write(transform.LocalScale(), _out, _context);
        _out.EndObject();
        WriteComponents(object);
        _out.Key("children");
        _out.BeginArray();
        for (const Core::Transform* child : transform.Children())
            WriteObject(child->GetObject());
        _out.EndArray();
        _out.EndObject();
    }

    void WriteComponents(const Core::Object& object) {
        std::vector<std::string> unregistered;
        _out.Key("components");
        _out.BeginArray();
        for (const auto& component : object.Components()) {
            if (component->IsDestroyed()) continue;
            const ComponentType* type = Components::TypeOf(*component);
            if (!type) {
                const auto& unknown = *component;  // typeid of a plain reference: no side effect
                // A component without a registered type has no field declaration to write from, so
                // only its class name is kept, for the separate list below.
                unregistered.push_back(DemangledName(typeid(unknown).name()));
                continue;
            }
            _out.BeginObject();
            _out.Key("type");
            _out.String(type->Name());
            _out.Key("enabled");
            _out.Bool(component->Enabled());
            _out.Key("fields");
            // Self supplies the record pointer that the type's declaration works on; the context
            // adds state fields and turns object references into paths.
            type->Record().Write(type->Self(*component), _out, _context);
            _out.EndObject();
        }
        _out.EndArray();
        // The key is left out when every live component is registered, so its presence alone shows
        // that the dump is incomplete.
        if (unregistered.empty()) return;
        _out.Key("unregisteredComponents");
        _out.BeginArray();
        for (const std::string& name : unregistered)
            _out.String(name);
        _out.EndArray();
    }

    // Held by reference: the scene must outlive the Dumper and keep its objects while Run works.
    const Core::Scene& _scene;
    JsonWriter _out;
    WriteContext _context;
    std::unordered_map<const Core::Object*, std::string> _segments;
    std::unordered_map<const Core::Object*, std::string> _paths;
};

}  // namespace

std::string SceneDump::ToJson(const Core::Scene& scene) {
    // Each dump uses a new Dumper, because Run moves its text out and the cached paths fit only
    // the tree as it was.
    return Dumper(scene).Run();
}

bool SceneDump::Write(const Core::Scene& scene, const std::filesystem::path& file) {
    return Platform::Files::WriteAtomic(file, ToJson(scene));  // logs a failure itself
}

std::string SceneDump::PathOf(const Core::Object& object) {
    std::unordered_map<const Core::Object*, std::string> segments;
    NameSiblings(SiblingsOf(object), segments);
    const Core::Transform* parent = object.GetTransform().Parent();
    // Each level names its whole sibling group again and caches nothing, so the cost grows with
    // depth and group size. The recursion ends at a root, whose path is its segment alone.
    return parent ? PathOf(parent->GetObject()) + "/" + segments[&object] : segments[&object];
}

}  // namespace Engine::Data
