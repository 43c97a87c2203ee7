#pragma once
// The registry of component types that data files may name. A game programmer registers a
// component with one line in its .cpp, at file scope, with the full name:
//     ENGINE_COMPONENT(Brightyard::Gameplay::Areas::StackArea)
// which records the name, the type's HookOrder and its field declaration (its static
// Declare, if it has one). Registration runs from static initialisers of the layer libraries;
// the registry itself is a function-local static, so the order of initialisation is safe.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/TypeDeclaration.h"

namespace Engine::Data {

class ComponentType {
public:
    using Factory = std::unique_ptr<Core::Component> (*)();
    using SelfCast = void* (*)(Core::Component&);
    using RecordGetter = const RecordDeclaration& (*)();

    ComponentType(std::string name, int hookOrder, std::type_index type, Factory factory,
                  SelfCast self, RecordGetter record)
        : _name(std::move(name)),
          _hookOrder(hookOrder),
          _type(type),
          _factory(factory),
          _self(self),
          _record(record) {}

    const std::string& Name() const { return _name; }
    int HookOrder() const { return _hookOrder; }
    std::type_index Type() const { return _type; }
    const RecordDeclaration& Record() const { return _record(); }
    std::unique_ptr<Core::Component> Create() const { return _factory(); }
    // The address of the registered type inside a component of it (what field addresses take).
    void* Self(Core::Component& component) const { return _self(component); }
    const void* Self(const Core::Component& component) const {
        return _self(const_cast<Core::Component&>(component));
    }

private:
    std::string _name;
    int _hookOrder;
    std::type_index _type;
    Factory _factory;
    SelfCast _self;
    RecordGetter _record;
};

class Components {
public:
    template <class T>
    static void Register(std::string_view name) {
        static_assert(std::is_base_of_v<Core::Component, T>, "only components register here");
        Add(ComponentType(
            FullName(name, typeid(T)), Core::HookOrderOf<T>(), typeid(T),
            []() -> std::unique_ptr<Core::Component> { return std::make_unique<T>(); },
            [](Core::Component& component) -> void* { return static_cast<T*>(&component); },
            &RecordOrEmpty<T>));
    }

    // Null when no type is registered under the name.
    static const ComponentType* Find(std::string_view name);
    // The registered name nearest to `name` by edit distance, comparing the names without their
    // namespaces first; empty when nothing is registered. For "did you mean" errors.
    static std::string ClosestName(std::string_view name);
    // The registered type of a component's dynamic type; null when it is not registered.
    static const ComponentType* TypeOf(const Core::Component& component);
    static std::vector<const ComponentType*> All();

private:
    template <class T>
    static const RecordDeclaration& RecordOrEmpty() {
        if constexpr (Declared<T>) {
            return RecordOf<T>();
        } else {
            return EmptyRecord();
        }
    }
    static const RecordDeclaration& EmptyRecord();
    // The name as written, or the type's own full name when written without its namespace.
    static std::string FullName(std::string_view written, const std::type_info& type);
    static void Add(ComponentType type);
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(std::string_view name) { Components::Register<T>(name); }
};

}  // namespace Engine::Data

#define ENGINE_DATA_CONCAT_(a, b) a##b
#define ENGINE_DATA_CONCAT(a, b) ENGINE_DATA_CONCAT_(a, b)
#define ENGINE_COMPONENT(Type)                                                \
    static const ::Engine::Data::ComponentRegistrar<Type> ENGINE_DATA_CONCAT( \
        engineComponentRegistrar_, __LINE__) {                                \
#Type                                                                 \
    }
