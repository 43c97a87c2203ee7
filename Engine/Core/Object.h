#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
// It is active in the hierarchy when it and all its parents are active; only then do its
// components run. Objects are owned by their scene and destroyed at the end of a frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace Engine::Core {

class Scene;

class Object {
public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool HasTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    // Slash-separated names from the root, for logs and dumps.
    std::string Path() const;

    // Adds a component of type T; it is created (and enabled) at once when the object is
    // active, unless the scene is batching a load or an instantiation.
    template <class T, class... Args>
    T& AttachComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), HookOrderOf<T>());
        return added;
    }
    // For factories that build components by type name (the data loader).
    Component& AttachComponent(std::unique_ptr<Component> component, int hookOrder);

    template <class T>
    T* FindComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed())
                return typed;
        }
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed())
                out.push_back(typed);
        }
    }
    // Depth first, this object included; inactive objects are skipped unless asked for.
    template <class T>
    T* FindComponentInSubtree(bool includeInactive = false) const;
    template <class T>
    void FindComponentsInSubtree(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* FindComponentInParents() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    bool IsDestroyed() const { return _destroyed; }
    const LifeAnchor& Life() const { return _life; }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component, int hookOrder);
    // Recomputes active-in-hierarchy below a parent or flag change and tells the scene.
    void RefreshActive();
    void CollectActiveChanges(bool parentActive, std::vector<Object*>& changed);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyed = false;
    bool _destroyQueued = false;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    LifeAnchor _life = std::make_shared<const char>(0);
};

template <class T>
T* Object::FindComponentInSubtree(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* found = FindComponent<T>()) return found;
    for (const Transform* child : _transform.Children()) {
        if (T* found = child->GetObject().FindComponentInSubtree<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void Object::FindComponentsInSubtree(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    FindComponents<T>(out);
    for (const Transform* child : _transform.Children()) {
        child->GetObject().FindComponentsInSubtree<T>(out, includeInactive);
    }
}

template <class T>
T* Object::FindComponentInParents() const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
        if (T* found = t->GetObject().FindComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace Engine::Core
