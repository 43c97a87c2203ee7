/*
 * Turns scene and prefab JSON into flat records, then into live objects, in three steps that must
 * run in order: AddScene or AddPrefab, ReadFields, Create. The first step records objects, makes
 * component instances and notes where each field's value lies in the JSON; ReadFields then decodes
 * those values and resolves references through Find; Create builds the objects and hands the
 * components over. Records refer to each other by index into _objects, and a scope stands for one
 * file, or one copy of a prefab, with its own ids and roots. The scope travels with each key, so a
 * value from an override resolves its references, and reports its errors, in the file that wrote
 * it. The first failure is kept in _error and ends the load.
 */
#include "Engine/Data/Staging.h"

#include <charconv>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/TypeDeclaration.h"

namespace Engine::Data {

namespace {

// The view borrows the JSON's own characters, so it is good only while that document lives
// unchanged. Passing the length keeps names with embedded zero characters whole.
std::string_view View(const JsonValue& value) {
    return {value.GetString(), value.GetStringLength()};
}

// "Leaf[2]" is the third sibling named "Leaf"; a plain name is the first.
void SplitIndex(std::string_view segment, std::string_view& name, size_t& index) {
    name = segment;
    index = 0;
    // The shortest indexed form has four characters, as in "A[0]". Anything that fails a test here
    // stays a plain name with index 0.
    if (segment.size() < 4 || segment.back() != ']') return;
    // Searching from the back lets a name contain brackets itself: "A[1][2]" is index 2 of the
    // name "A[1]". A bracket at position 0 would leave no name, so "[12]" stays plain.
    const size_t open = segment.rfind('[');
    if (open == std::string_view::npos || open == 0) return;
    size_t parsed = 0;
    const char* begin = segment.data() + open + 1;
    const char* end = segment.data() + segment.size() - 1;
    const auto result = std::from_chars(begin, end, parsed);
    // The digits must fill the brackets completely: "Leaf[]", "Leaf[2x]", "Leaf[-1]" and a number
    // too large for size_t are all taken as literal names.
    if (result.ec != std::errc() || result.ptr != end) return;
    name = segment.substr(0, open);
    index = parsed;
}

// Keys a dump writes for readers; loading ignores them.
bool IsInformative(std::string_view key) {
    return key == "worldPosition" || key == "activeInHierarchy" || key == "unregisteredComponents";
}

}  // namespace

// Callers keep the returned index, not a reference, because staging a nested prefab adds scopes
// and may move the vector's elements.
int Staging::NewScope(std::string file) {
    _scopes.push_back(Scope{});
    _scopes.back().file = std::move(file);
    return static_cast<int>(_scopes.size()) - 1;
}

// The result is false in every case, so a bool method can report and leave with one return;
// methods that give an index call this and then return -1.
bool Staging::Fail(Where where, std::string_view what, std::string_view component,
                   std::string_view field) {
    // The first message wins. A caller further out that reports again on the way up cannot cover
    // the precise cause.
    if (!_error.empty()) return false;
    const std::string path = where.object >= 0 ? PathOf(where.object) : std::string();
    ReadContext context;
    context.file = _scopes[where.scope].file;
    context.objectPath = path;
    context.component = component;
    context.fieldPath = std::string(field);
    context.Fail(what);
    _error = std::move(context.error);
    return false;
}

// Climbs the parent links and joins plain names with "/", without an index: the second "Leaf"
// under "Yard" also reads "Yard/Leaf". A prefab copy's path continues up into the file that holds
// the instance.
std::string Staging::PathOf(int object) const {
    std::string path = _objects[object].name;
    for (int parent = _objects[object].parent; parent >= 0; parent = _objects[parent].parent)
        path = _objects[parent].name + "/" + path;
    return path;
}

// A document without "objects" succeeds and stages nothing. After a failure the records staged so
// far remain, so the result must not go on to Create.
bool Staging::AddScene(const JsonValue& document, std::string_view file) {
    const int scope = NewScope(std::string(file));
    if (!document.IsObject()) return Fail({scope, -1}, "a scene file holds one JSON object");
    for (const auto& member : document.GetObject()) {
        const std::string_view key = View(member.name);
        if (key == "scene") continue;  // the name, for readers
        if (key != "objects") return Fail({scope, -1}, "unknown key \"" + std::string(key) + "\"");
        if (!member.value.IsArray()) return Fail({scope, -1}, "\"objects\" must be an array");
        // Checked before the first entry is staged, so an oversized list costs no work.
        if (!WithinCount({scope, -1}, member.value, "objects", 0, kMaxChildren)) return false;
        for (const auto& object : member.value.GetArray()) {
            const int root = AddObject(object, scope, -1);
            if (root < 0) return false;
            _scopes[scope].roots.push_back(root);
        }
    }
    return true;
}

// The staged fields point into this prefab's JSON, and _prefabs keeps only the instances nested in
// it. The caller must therefore hold `prefab` until ReadFields has finished.
bool Staging::AddPrefab(const Prefab& prefab) {
    const int scope = NewScope(prefab.Path());
    _scopes[scope].rootName = prefab.Name();
    const int root = AddObject(prefab.Root(), scope, -1);
    if (root < 0) return false;
    _scopes[scope].roots.push_back(root);
    return true;
}

// Works depth first: a record is appended before its children are read, so a parent's index is
// always lower than its children's. Create depends on that order.
int Staging::AddObject(const JsonValue& json, int scope, int parent) {
    if (!json.IsObject()) {
        // This entry has no record yet, so the failure is reported at its parent; for a root the
        // object path is empty.
        Fail({scope, parent},
             "an object entry must be a JSON object, not " + std::string(JsonTypeName(json)));
        return -1;
    }
    // Comes before the count because the instance entry is not an object of this file: the
    // prefab's objects count against the prefab's own scope and against the total for the load.
    if (json.HasMember("prefab")) return AddPrefabInstance(json, scope, parent);
    // The file's counter is raised first, so object 8192 passes and 8193 fails; the total is
    // tested before adding, so it fails once 32768 records exist.
    if (++_scopes[scope].objects > kMaxObjectsPerFile || _objects.size() >= kMaxObjects) {
        Fail({scope, parent}, "more than " + std::to_string(kMaxObjectsPerFile) +
                                  " objects in the file, or " + std::to_string(kMaxObjects) +
                                  " in one load with its prefabs");
        return -1;
    }
    // An index is used throughout because reading "children" appends to _objects, which can move
    // the records and leave a reference dangling.
    const int index = static_cast<int>(_objects.size());
    _objects.emplace_back();
    _objects[index].parent = parent;
    if (parent >= 0) _objects[parent].children.push_back(index);
    // The name is read ahead of the other keys, wherever it stands in the JSON, so that messages
    // about them and about the children carry the real path and not the default "Object".
    if (json.HasMember("name") && !ReadObjectKey(index, "name", json["name"], scope)) return -1;
    for (const auto& member : json.GetObject()) {
        const std::string_view key = View(member.name);
        if (key == "name") continue;
        if (key == "overrides") {
            Fail({scope, index}, "\"overrides\" belong to prefab instances");
            return -1;
        }
        if (!ReadObjectKey(index, key, member.value, scope)) return -1;
    }
    return index;
}

// Two scopes are at work: the prefab's content is staged under a new inner scope, while the keys
// written beside "prefab" are applied to its root under `scope`, the file holding the instance.
// Their ids and references thus belong to that file.
int Staging::AddPrefabInstance(const JsonValue& json, int scope, int parent) {
    const JsonValue& path = json["prefab"];
    if (!path.IsString()) {
        Fail({scope, parent}, "\"prefab\" must be an asset path");
        return -1;
    }
    std::string error;
    auto prefab = Assets::Load<Prefab>(std::string(View(path)), error);
    if (!prefab) {
        // No record exists yet to take a path from, so the instance's name is read straight from
        // the JSON to tell apart several instances under one parent.
        const std::string name =
            json.HasMember("name") && json["name"].IsString() ? json["name"].GetString() : "";
        const std::string instance = name.empty() ? "" : "instance \"" + name + "\": ";
        Fail({scope, parent},
             instance + "prefab \"" + std::string(View(path)) + "\" cannot be loaded: " + error);
        return -1;
    }
    const int inner = NewScope(prefab->Path());
    // Stored apart from the object's name, which the instance may replace below. If prefab "Tree"
    // is placed as "Oak", a reference "Tree/Leaf" inside the prefab still finds its root.
    _scopes[inner].rootName = prefab->Name();
    const int root = AddObject(prefab->Root(), inner, parent);
    _prefabs.push_back(std::move(prefab));
    if (root < 0) return -1;
    _scopes[inner].roots.push_back(root);
    if (json.HasMember("name") && !ReadObjectKey(root, "name", json["name"], scope)) return -1;
    // Keys apply in the order they stand, so "overrides" can reach components and children added
    // by earlier keys of this entry, but not those of later ones.
    for (const auto& member : json.GetObject()) {
        const std::string_view key = View(member.name);
        if (key == "prefab" || key == "name") continue;
        if (key == "overrides") {
            if (!member.value.IsArray()) {
                Fail({scope, root}, "\"overrides\" must be an array");
                return -1;
            }
            for (const auto& entry : member.value.GetArray()) {
                if (!ApplyOverride(root, entry, scope)) return -1;
            }
            continue;
        }
        if (!ReadObjectKey(root, key, member.value, scope)) return -1;
    }
    return root;
}

// Serves both plain objects and the roots of prefab instances. On an instance a single value
// replaces the prefab's, whereas "components" and "children" add to what the prefab staged.
bool Staging::ReadObjectKey(int object, std::string_view key, const JsonValue& value, int scope) {
    const Where where{scope, object};
    if (key == "name") {
        if (!value.IsString()) return Fail(where, "\"name\" must be a string");
        _objects[object].name = View(value);
    } else if (key == "id") {
        if (!value.IsString()) return Fail(where, "\"id\" must be a string");
        // Ids are unique per scope, and each prefab copy has its own, so two copies holding the
        // same id do not clash. An instance's own "id" is entered in the outer file and names the
        // prefab's root.
        if (!_scopes[scope].ids.emplace(std::string(View(value)), object).second)
            return Fail(where, "the id \"" + std::string(View(value)) + "\" is used twice");
    } else if (key == "tag") {
        if (!value.IsString()) return Fail(where, "\"tag\" must be a string");
        _objects[object].tag = View(value);
    } else if (key == "layer") {
        // Stays -1 unless a name or an integer from 0 to kCount - 1 supplies a layer, so one test
        // below catches wrong types, fractions and numbers out of range.
        int layer = -1;
        if (value.IsString()) {
            layer = Core::Layers::NameToLayer(View(value));
        } else if (value.IsInt() && value.GetInt() >= 0 && value.GetInt() < Core::Layers::kCount) {
            layer = value.GetInt();
        }
        if (layer < 0) return Fail(where, "unknown layer: " + Detail::Describe(value));
        _objects[object].layer = layer;
    } else if (key == "active") {
        if (!value.IsBool()) return Fail(where, "\"active\" must be true or false");
        _objects[object].active = value.GetBool();
    } else if (key == "transform") {
        return ReadTransform(object, value, scope);
    } else if (key == "components") {
        if (!value.IsArray()) return Fail(where, "\"components\" must be an array");
        // The size already present matters for instances: a prefab root with 60 components and 5
        // more in the instance makes 65, one over the limit of 64.
        if (!WithinCount(where, value, "components", _objects[object].components.size(),
                         kMaxComponents))
            return false;
        for (const auto& component : value.GetArray()) {
            if (!AttachComponent(object, component, scope)) return false;
        }
    } else if (key == "children") {
        if (!value.IsArray()) return Fail(where, "\"children\" must be an array");
        if (!WithinCount(where, value, "children", _objects[object].children.size(), kMaxChildren))
            return false;
        // Each AddObject may grow _objects, so no reference to this record may be held across the
        // loop.
        for (const auto& child : value.GetArray()) {
            if (AddObject(child, scope, object) < 0) return false;
        }
    } else if (!IsInformative(key)) {
        return Fail(where, "unknown key \"" + std::string(key) + "\"");
    }
    return true;
}

bool Staging::WithinCount(const Where where, const JsonValue& list, const std::string_view what,
                          const size_t had, const size_t limit) {
    if (had + list.Size() <= limit) return true;
    return Fail(where, "too many " + std::string(what) + ": " + std::to_string(had + list.Size()) +
                           ", at most " + std::to_string(limit) + " are allowed");
}

// Values go straight into the record, and a key left out keeps what is there: an instance that
// gives only "position" retains the prefab's rotation and scale.
bool Staging::ReadTransform(int object, const JsonValue& json, int scope) {
    if (!json.IsObject()) return Fail({scope, object}, "\"transform\" must be an object");
    const std::string path = PathOf(object);
    ReadContext context;
    context.file = _scopes[scope].file;
    context.objectPath = path;
    // Holding a reference is fine here because nothing in the loop stages another object.
    Object& staged = _objects[object];
    for (const auto& member : json.GetObject()) {
        const std::string_view key = View(member.name);
        Detail::PathScope field(context, "transform");
        Detail::PathScope part(context, key);
        bool read;
        if (key == "position") {
            read = Codec<Math::Vector3>::Read(staged.position, member.value, context);
        } else if (key == "rotation") {
            read = Codec<Math::Quaternion>::Read(staged.rotation, member.value, context);
        } else if (key == "scale") {
            read = Codec<Math::Vector3>::Read(staged.scale, member.value, context);
        } else {
            read = context.Fail("unknown key; a transform has position, rotation and scale");
        }
        // The codec has already put its message in the context, with the file and object path set
        // above, so it is taken over directly and not rebuilt through Fail.
        if (!read) {
            _error = context.error;
            return false;
        }
    }
    return true;
}

// Makes the instance but only notes its fields. Decoding waits for ReadFields, because a value may
// refer to an object further down the file and an override may still replace it.
bool Staging::AttachComponent(int object, const JsonValue& json, int scope) {
    const Where where{scope, object};
    if (!json.IsObject() || !json.HasMember("type") || !json["type"].IsString())
        return Fail(where, "a component entry is an object with a \"type\"");
    const std::string_view typeName = View(json["type"]);
    const ComponentType* type = Components::Find(typeName);
    if (!type) {
        const std::string closest = Components::ClosestName(typeName);
        return Fail(where,
                    closest.empty()
                        ? std::string("unknown component type")
                        : "unknown component type; the closest known type is \"" + closest + "\"",
                    typeName);
    }
    Component component{type->Create(), type, scope, true, {}};
    for (const auto& member : json.GetObject()) {
        const std::string_view key = View(member.name);
        if (key == "type") continue;
        if (key == "enabled") {
            if (!member.value.IsBool())
                return Fail(where, "\"enabled\" must be true or false", typeName);
            component.enabled = member.value.GetBool();
        } else if (key == "fields") {
            if (!member.value.IsObject())
                return Fail(where, "\"fields\" must be an object", typeName);
            for (const auto& field : member.value.GetObject()) {
                const std::string_view name = View(field.name);
                // Names are checked while staging, so a misspelt field fails even if a later
                // override would have left its value unread.
                if (!type->Record().FindField(name))
                    return Fail(where, "unknown field: " + type->Name() + " declares no such field",
                                typeName, name);
                // Stores a view and a pointer into the JSON, not a copy, so the document has to
                // outlive ReadFields.
                component.fields.push_back({name, &field.value, scope});
            }
        } else {
            return Fail(where, "unknown key \"" + std::string(key) + "\"", typeName);
        }
    }
    Object& staged = _objects[object];
    // The raw pointer must be taken before the move on the next line empties nothing but the
    // handle: the instance itself stays at its address, so the pointer remains good as the record
    // moves.
    staged.staged.push_back({component.instance.get(), type});
    staged.components.push_back(std::move(component));
    return true;
}

// Changes the noted field sources, not the instance, so the prefab's replaced value is never
// decoded. Without a "path", or with an empty one, the target is the instance's root.
bool Staging::ApplyOverride(int root, const JsonValue& json, int scope) {
    if (!json.IsObject() || !json.HasMember("type") || !json["type"].IsString())
        return Fail({scope, root}, "an override is an object with a \"type\" and \"fields\"");
    int target = root;
    if (json.HasMember("path")) {
        if (!json["path"].IsString()) return Fail({scope, root}, "\"path\" must be a string");
        std::string_view path = View(json["path"]);
        // The walk starts below the root, unlike a reference, which names the root first. For
        // "Child/Sub" it looks up "Child", keeps "Sub", looks that up and ends with nothing left.
        // A failed lookup gives -1 and stops it.
        while (!path.empty() && target >= 0) {
            const size_t slash = path.find('/');
            target = FindChild(target, path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        if (target < 0)
            return Fail({scope, root}, "override path \"" + std::string(View(json["path"])) +
                                           "\" names no object of the prefab");
    }
    const std::string_view typeName = View(json["type"]);
    // The first component of the type is the one changed; the method returns after it, so a second
    // of the same type on the object keeps its values.
    for (Component& component : _objects[target].components) {
        if (component.type->Name() != typeName) continue;
        if (!json.HasMember("fields") || !json["fields"].IsObject())
            return Fail({scope, target}, "an override needs \"fields\"", typeName);
        for (const auto& field : json["fields"].GetObject()) {
            const std::string_view name = View(field.name);
            if (!component.type->Record().FindField(name))
                return Fail({scope, target},
                            "unknown field: " + component.type->Name() + " declares no such field",
                            typeName, name);
            // Carries the overriding file's scope, which replaces the prefab's along with the
            // value. Nested prefabs apply their overrides first: if a prefab sets a field of an
            // inner one to 2 and the scene sets it to 3, one source remains, with 3 and the
            // scene's scope.
            FieldSource source{name, &field.value, scope};
            bool replaced = false;
            for (FieldSource& existing : component.fields) {
                if (existing.key == name) {
                    existing = source;
                    replaced = true;
                }
            }
            if (!replaced) component.fields.push_back(source);
        }
        return true;
    }
    return Fail({scope, target}, "the prefab object has no such component to override", typeName);
}

// Judges by the noted sources, not by the instance's value, since a default there looks the same
// as a value that was set. A null counts as unset.
bool Staging::RequiredAreSet(const Component& component, const std::string& path) {
    for (const FieldDeclaration& field : component.type->Record().Fields()) {
        if (!field.required) continue;
        // The file whose key left it unset: an override's null, or the file that adds it.
        int scope = component.scope;
        bool set = false;
        for (const FieldSource& source : component.fields) {
            if (source.key != field.name) continue;
            set = !source.value->IsNull();
            scope = source.scope;
        }
        if (set) continue;
        ReadContext context;
        context.file = _scopes[scope].file;
        context.objectPath = path;
        context.component = component.type->Name();
        context.fieldPath = field.name;
        context.Fail(kRequiredFieldReason);
        _error = std::move(context.error);
        return false;
    }
    return true;
}

// Must run after staging is complete, so that references can point forward to any object. It stops
// at the first failure, when some instances may already be filled.
bool Staging::ReadFields() {
    for (size_t i = 0; i < _objects.size(); ++i) {
        Object& object = _objects[i];
        if (object.components.empty()) continue;
        const std::string path = PathOf(static_cast<int>(i));
        for (Component& component : object.components) {
            void* self = component.type->Self(*component.instance);
            const RecordDeclaration& record = component.type->Record();
            for (const FieldSource& source : component.fields) {
                ReadContext context;
                context.file = _scopes[source.scope].file;
                context.objectPath = path;
                context.component = component.type->Name();
                // Lets the field readers call back into this object to look up references and to
                // queue work for Create.
                context.references = this;
                // Find receives no scope, so the source's file is left here before each read. A
                // prefab's field and an override on the same component can thus resolve the same
                // path differently.
                _readingScope = source.scope;
                if (!record.ReadKey(self, source.key, *source.value, context)) {
                    _error = std::move(context.error);
                    return false;
                }
            }
            // Runs ahead of the rules below, so a missing field is reported as missing and not as
            // a rule broken by its default.
            if (!RequiredAreSet(component, path)) return false;
            // After every key, overrides included, so a rule sees the fields the copy will have.
            std::string why;
            if (const CheckDeclaration* broken = record.BrokenCheck(self, why)) {
                // A scene whose overrides took part is blamed before the prefab it changed.
                int scope = component.scope;
                for (const FieldSource& source : component.fields) {
                    if (source.scope != component.scope) scope = source.scope;
                }
                ReadContext context;
                context.file = _scopes[scope].file;
                context.objectPath = path;
                context.component = component.type->Name();
                context.fieldPath = broken->field;
                context.Fail(why);
                _error = std::move(context.error);
                return false;
            }
        }
    }
    return true;
}

// If the children are "Leaf", "Leaf" and one literally named "Leaf[1]", the segment "Leaf[1]"
// gives the literal one; without it, the second pass gives the second "Leaf". A plain name gives
// the first match.
int Staging::FindChild(int parent, std::string_view segment) const {
    std::string_view name;
    size_t index = 0;
    for (int pass = 0; pass < 2; ++pass) {
        // An exact name first; then "Name[k]" as the k-th sibling of that name.
        if (pass == 0) {
            name = segment;
            index = 0;
        } else {
            SplitIndex(segment, name, index);
            // No index was split off, so a second pass would repeat the first search.
            if (name == segment) break;
        }
        size_t seen = 0;
        for (const int child : _objects[parent].children) {
            // The counter moves only on a name match, so siblings with other names between them do
            // not shift the index.
            if (_objects[child].name == name && seen++ == index) return child;
        }
    }
    return -1;
}

// A prefab scope has a single root, which answers to its name or that name with "[0]"; "[1]" finds
// nothing. A scene scope searches its roots by name, the exact name before the indexed form, as
// FindChild does.
int Staging::FindRoot(Scope& scope, std::string_view segment) {
    std::string_view name;
    size_t index = 0;
    if (!scope.rootName.empty()) {
        SplitIndex(segment, name, index);
        const bool match = segment == scope.rootName || (name == scope.rootName && index == 0);
        return match ? scope.roots.front() : -1;
    }
    // Built once, on the first lookup. The keys are views into the names held in _objects, so no
    // object may be staged or renamed afterwards.
    if (scope.rootsByName.empty()) {
        for (const int root : scope.roots)
            scope.rootsByName[_objects[root].name].push_back(root);
    }
    if (const auto it = scope.rootsByName.find(segment); it != scope.rootsByName.end())
        return it->second.front();
    SplitIndex(segment, name, index);
    if (const auto it = scope.rootsByName.find(name);
        it != scope.rootsByName.end() && index < it->second.size())
        return it->second[index];
    return -1;
}

// "#id" looks in the ids of the file being read; otherwise the first segment picks a root and the
// rest descend, so "Yard/Stack/Leaf[2]" takes root "Yard", child "Stack", then its third "Leaf". A
// miss only fills `why`, leaving the reader to report it with its field.
int Staging::Find(std::string_view reference, std::string& why) {
    Scope& scope = _scopes[_readingScope];
    int found = -1;
    if (reference.starts_with('#')) {
        const auto it = scope.ids.find(std::string(reference.substr(1)));
        if (it != scope.ids.end()) found = it->second;
    } else {
        std::string_view rest = reference;
        size_t slash = rest.find('/');
        found = FindRoot(scope, rest.substr(0, slash));
        while (found >= 0 && slash != std::string_view::npos) {
            rest = rest.substr(slash + 1);
            slash = rest.find('/');
            found = FindChild(found, rest.substr(0, slash));
        }
    }
    if (found < 0) why = "reference \"" + std::string(reference) + "\" resolves to no object";
    return found;
}

// During ReadFields these are the instances not yet attached, in staging order. Create empties the
// list.
const std::vector<StagedComponent>& Staging::ComponentsOf(int object) const {
    return _objects[object].staged;
}

// For work that needs the real object, which does not exist while fields are read. Create runs
// these in the order they were added to the object, so a call after Create has no effect.
void Staging::WhenCreated(int object, std::function<void(Core::Object&)> fixup) {
    _objects[object].fixups.push_back(std::move(fixup));
}

// Good for one call: the components are moved out and the fixups cleared. The batch stays open
// until the method returns, so objects, components and fixups all fall inside it, and the roots
// come back in staging order.
std::vector<Core::Object*> Staging::Create(Core::Scene& scene, Core::Transform* parent) {
    std::vector<Core::Object*> roots;
    Core::Scene::Batch batch(scene);
    for (Object& staged : _objects) {
        // The parent's `created` is already set, because a parent stands before its children in
        // _objects.
        Core::Transform* under =
            staged.parent >= 0 ? &_objects[staged.parent].created->GetTransform() : parent;
        Core::Object& object = scene.CreateObject(staged.name, under);
        object.SetTag(staged.tag);
        object.SetLayer(staged.layer);
        if (!staged.active) object.SetActive(false);
        Core::Transform& transform = object.GetTransform();
        transform.SetLocalPosition(staged.position);
        transform.SetLocalRotation(staged.rotation);
        transform.SetLocalScale(staged.scale);
        staged.created = &object;
        if (staged.parent < 0) roots.push_back(&object);
    }
    // A separate pass, so the whole hierarchy, with tags, layers and transforms, is in place
    // before the first component is attached.
    for (Object& staged : _objects) {
        for (Component& component : staged.components) {
            // Set before attaching, so the component joins its object already in its final enabled
            // state.
            component.instance->SetEnabled(component.enabled);
            staged.created->AttachComponent(std::move(component.instance),
                                            component.type->HookOrder());
        }
        // The instances now belong to the scene's objects; the emptied handles and the raw
        // pointers beside them are dropped together.
        staged.components.clear();
        staged.staged.clear();
    }
    // Comes last because a fixup may look for a component on another object, which must be
    // attached by then.
    for (Object& staged : _objects) {
        for (const auto& fixup : staged.fixups)
            fixup(*staged.created);
        staged.fixups.clear();
    }
    return roots;
}

}  // namespace Engine::Data
