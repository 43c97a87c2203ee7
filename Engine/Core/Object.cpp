/*
 * Keeps an object's components and its active state, and tells the scene when either changes. A
 * change of the active flag leads to RefreshActive, which works out the parent's state, collects
 * every object in the subtree whose own state flips, and reports them in one call once all the
 * flags are settled. Attach fills in a component's owner, order and sequence number before the
 * scene sees it.
 */
#include "Engine/Core/Object.h"

#include "Engine/Core/Scene.h"

namespace Engine::Core {

Object::Object(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

std::string Object::Path() const {
    std::string path = _name;
    for (const Transform* t = _transform.Parent(); t; t = t->Parent()) {
        path = t->GetObject().Name() + "/" + path;
    }
    return path;
}

Component& Object::AttachComponent(std::unique_ptr<Component> component, int hookOrder) {
    // Taken before the move; the component stays at the same heap address, so the reference
    // remains valid.
    Component& added = *component;
    Attach(std::move(component), hookOrder);
    return added;
}

void Object::Attach(std::unique_ptr<Component> component, int hookOrder) {
    component->_object = this;
    component->_order = hookOrder;
    component->_sequence = _scene->_nextSequence++;
    _components.push_back(std::move(component));
    _scene->OnAttached(*_components.back());
}

void Object::RefreshActive() {
    const Transform* parent = _transform.Parent();
    const bool parentActive = !parent || parent->GetObject().ActiveInHierarchy();
    // Hooks may toggle other objects; the buffer is borrowed so that nesting stays safe.
    std::vector<Object*> changed = std::move(_scene->_scratchObjects);
    changed.clear();
    CollectActiveChanges(parentActive, changed);
    // One flag serves the whole list, because a flip spreads downward in a single direction.
    if (!changed.empty()) _scene->OnActiveChanged(changed, _activeInHierarchy);
    // Returns the buffer with its capacity for the next change to reuse.
    _scene->_scratchObjects = std::move(changed);
}

void Object::CollectActiveChanges(bool parentActive, std::vector<Object*>& changed) {
    const bool active = parentActive && _activeSelf;
    // Children depend on this result, so an unchanged object ends the walk. Showing a parent whose
    // child is switched off itself leaves that child's whole branch alone.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    changed.push_back(this);
    for (Transform* child : _transform.Children()) {
        child->GetObject().CollectActiveChanges(active, changed);
    }
}

}  // namespace Engine::Core
