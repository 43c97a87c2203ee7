#pragma once
// The type-erased shape of a declared field: its kind, how to read it from JSON and write it
// back, and where it lives in an instance. One RecordDeclaration per declared type drives scene
// and asset loading, the JSON serialiser, the scene dump and the inspector. Nothing here runs on
// the per-frame path.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Data/Json.h"
#include "Engine/Platform/DemangledName.h"

namespace Engine::Core {
class Component;
class Object;
}  // namespace Engine::Core

namespace Engine::Data {

class ComponentType;
class EnumDeclaration;
class RecordDeclaration;

enum class FieldKind {
    Bool,
    Integer,
    Float,
    String,
    Enum,
    Vector,
    Quaternion,  // written and read as Euler degrees
    Color,       // float channels 0..1
    Rgba8,       // 8-bit channels
    List,        // std::vector or std::array
    Optional,    // std::optional, or std::shared_ptr of a record: may be unset
    Record,
    Event,
    ObjectRef,
    TransformRef,
    ComponentRef,  // also through an interface the component implements
    Asset,         // std::shared_ptr<const T> (or <T>) loaded by path (prefabs too)
};
std::string_view FieldKindName(FieldKind kind);

// A component of an object that is being built, not yet in the scene.
struct StagedComponent {
    Core::Component* component;
    const ComponentType* type;
};

// What a scene or prefab load offers reference fields: the objects of the file being read.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // The staged object a reference names ("Path/To/Object" or "#id"); -1 with `why` if none.
    virtual int Find(std::string_view reference, std::string& why) = 0;
    virtual const std::vector<StagedComponent>& ComponentsOf(int object) const = 0;
    // Runs once the object exists (object and transform references are set then).
    virtual void WhenCreated(int object, std::function<void(Core::Object&)> fixup) = 0;
};

// Where a read is; the first failure composes the one message naming file, object and field.
struct ReadContext {
    std::string_view file;
    std::string_view objectPath;  // empty outside scenes and prefabs
    std::string_view component;   // the component type whose fields are read, if any
    std::string fieldPath;        // grows as the reader descends: "requirements[2].count"
    ReferenceResolver* references = nullptr;
    // The colour lists LiftByteColorLists cut out of the text, when it did.
    std::vector<std::vector<Math::Rgba8>>* liftedColors = nullptr;
    std::string error;

    bool Fail(std::string_view what);
};

struct WriteContext {
    bool includeState = false;
    // How a referenced object is named; Object::Path() when unset.
    std::function<std::string(const Core::Object&)> pathOf;
};

struct FieldType {
    FieldKind kind;
    std::string name;  // "float", "List<ItemRequirement>", ... for messages and the inspector
    bool (*read)(void* field, const JsonValue& json, ReadContext& context);
    void (*write)(const void* field, JsonWriter& out, const WriteContext& context);
    // False when an optional field is unset; its key is then left out. Null: always present.
    bool (*present)(const void* field) = nullptr;
    // The element of a list or optional, the declaration of a record; lazy so that a record
    // may hold a list of itself.
    const FieldType& (*element)() = nullptr;
    const RecordDeclaration& (*record)() = nullptr;
    const EnumDeclaration& (*enumeration)() = nullptr;  // an enum's names, when declared
};

// Bounds, both included, that every number of a field keeps: the value itself, a vector's
// components, a list's elements.
struct NumberRange {
    double min;
    double max;
};

// What a load says of a required field left out or set to null.
inline constexpr std::string_view kRequiredFieldReason =
    "required: the scene cannot work without it, so it must name what it refers to";

struct FieldDeclaration {
    std::string name;
    const FieldType* type;
    bool state;  // dumped and inspected, never loaded
    // The field's address inside an instance of the declaring type.
    std::function<void*(void*)> address;
    std::optional<NumberRange> range;
    // A reference or asset the type cannot work without: data that leaves it out or sets it to
    // null fails to load.
    bool required = false;

    // Checks the range, then reads json into the field at `field` (its address).
    bool Read(void* field, const JsonValue& json, ReadContext& context) const;
};

// A rule that spans fields (two pictures of one size), tested once every key of an instance has
// been read; a broken rule fails the read under `field`.
struct CheckDeclaration {
    std::string field;
    // False with the reason in `why`.
    std::function<bool(const void* self, std::string& why)> holds;
};

struct MethodDeclaration {
    std::string name;
    // std::function<std::function<void(Args...)>(void* self)>, for the Event<Args...> it suits.
    std::any binder;
    std::function<void*(void*)> self;  // from the declaring type to the method's class
};

class RecordDeclaration {
public:
    explicit RecordDeclaration(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    const std::vector<FieldDeclaration>& Fields() const { return _fields; }
    const std::vector<MethodDeclaration>& Methods() const { return _methods; }
    const std::vector<CheckDeclaration>& Checks() const { return _checks; }
    const FieldDeclaration* FindField(std::string_view name) const;
    const MethodDeclaration* FindMethod(std::string_view name) const;

    // Reads a JSON object's keys into the instance: unknown keys fail, state keys are skipped,
    // missing keys leave their fields as they were (a required field fails); then the checks
    // run.
    bool Read(void* instance, const JsonValue& json, ReadContext& context) const;
    // Reads one key; false (with the message in `context`) for an unknown key or a bad value.
    bool ReadKey(void* instance, std::string_view key, const JsonValue& value,
                 ReadContext& context) const;
    // Runs the checks in declaration order; false with the first broken one reported.
    bool Check(const void* instance, ReadContext& context) const;
    // The first broken check, with its reason in `why`; null when all hold.
    const CheckDeclaration* BrokenCheck(const void* instance, std::string& why) const;
    // Writes every present field in declaration order (state too when asked).
    void Write(const void* instance, JsonWriter& out, const WriteContext& context) const;

    void AddField(FieldDeclaration field);
    // Gives the field declared last a range; it must hold numbers (a number, a vector, or a
    // list or optional of them), or this throws std::logic_error while the type is declared.
    void RestrictLastField(NumberRange range);
    // Marks the field declared last as required; it must be a reference or an asset, or this
    // throws std::logic_error while the type is declared.
    void RequireLastField();
    // The first required field that `json` (a record's keys) leaves out or sets to null; null
    // when none is.
    const FieldDeclaration* MissingRequired(const JsonValue& json) const;
    void AddMethod(MethodDeclaration method) { _methods.push_back(std::move(method)); }
    void AddCheck(CheckDeclaration check) { _checks.push_back(std::move(check)); }

private:
    std::string _name;
    std::vector<FieldDeclaration> _fields;
    std::vector<MethodDeclaration> _methods;
    std::vector<CheckDeclaration> _checks;
};

// The data layer's messages name types the platform's way ("Brightyard::Models::ItemRequirement").
using Platform::DemangledName;

}  // namespace Engine::Data
