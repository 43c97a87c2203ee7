/*
 * Owns the objects of a scene and moves their components through creation, enabling, starting,
 * per-frame hooks and destruction. A component attached or shown goes through RunCreate and Enable
 * into the sorted live list and the start queue, and RunStarts then opens it to the per-frame
 * hooks. Hooks may add, hide or destroy things while lists are being walked, so removals leave
 * null entries, additions wait in side lists and destroys are queued until RunEndOfFrame. Scratch
 * vectors are moved out and back to keep their capacity from one frame to the next.
 */
#include "Engine/Core/Scene.h"

#include <algorithm>

#include "Engine/Core/Guarded.h"
#include "Engine/Core/RoutineFrames.h"
#include "Engine/Platform/Log.h"

namespace Engine::Core {

namespace {

// Objects destroyed in one frame before the queue ever grows (a burst of collected leaves).
constexpr size_t kDestroyQueueRoom = 256;

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {
    _destroyQueue.reserve(kDestroyQueueRoom);
    _componentDestroyQueue.reserve(kDestroyQueueRoom);
    _doomedScratch.reserve(kDestroyQueueRoom);
}

Scene::~Scene() {
    Clear();
}

Object& Scene::CreateObject(std::string name, Transform* parent) {
    // Objects are held by pointer, so the returned reference stays valid when the vector grows.
    _objects.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& object = *_objects.back();
    if (parent) {
        object._transform.SetParent(parent, false);
    } else {
        object.RefreshActive();
    }
    return object;
}

void Scene::Destroy(Object& object) {
    // The flag keeps an object from being queued twice. Until the end of the frame it stays in the
    // scene and its components keep running.
    if (object._destroyQueued) return;
    object._destroyQueued = true;
    _destroyQueue.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component._destroyQueued) return;
    component._destroyQueued = true;
    _componentDestroyQueue.push_back(&component);
}

void Scene::BeginBatch() {
    ++_batchDepth;
}

void Scene::EndBatch() {
    // Only the outermost batch runs the creations; inner ones just lower the depth.
    if (--_batchDepth > 0) return;

    // Moved out first because an OnCreate may open a batch of its own, which fills _pendingCreate
    // anew while this list is being walked.
    std::vector<Component*> pending = std::move(_pendingCreate);
    _pendingCreate.clear();
    RunCreate(pending);
}

Object* Scene::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object->ActiveInHierarchy() && object->Name() == name) return object.get();
    }
    return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : _objects) {
        if (object->ActiveInHierarchy() && object->HasTag(tag)) return object.get();
    }
    return nullptr;
}

// ---- creation, enabling, disabling -------------------------------------------------------

void Scene::OnAttached(Component& component) {
    // Room in the per-frame list for every component there is, hidden ones too, made when
    // components are made, so that showing a machine in play does not grow it.
    if (_live.capacity() < ++_componentCount) {
        // Doubling keeps regrowth rare: the first component makes room for 2, the third for 6, the
        // seventh for 14. The count covers all components ever attached, so it is at least the
        // number that can be live.
        _live.reserve(2 * _componentCount);
        _liveAdds.reserve(2 * _componentCount);
    }
    if (!component.GetObject().ActiveInHierarchy()) return;  // created on first showing
    if (_batchDepth > 0) {
        _pendingCreate.push_back(&component);
        return;
    }
    // Outside a batch, OnCreate and OnEnable run before the attaching call returns.
    std::vector<Component*> one{&component};
    RunCreate(one);
}

void Scene::OnActiveChanged(const std::vector<Object*>& changed, bool nowActive) {
    if (!nowActive) {
        for (Object* object : changed) {
            for (const auto& component : object->_components) {
                // Routines stop even on components that are not live, and showing the object again
                // does not bring them back.
                StopRoutines(*component);
                if (component->_live) Disable(*component);
            }
        }
        return;
    }
    // Borrowed like the object scratch list: an OnCreate may show more objects.
    std::vector<Component*> toCreate = std::move(_scratchCreate);
    toCreate.clear();
    for (Object* object : changed) {
        for (const auto& component : object->_components) {
            if (component->_destroyed) continue;
            if (!component->_created) {
                // Components never created are gathered so that RunCreate can put them in
                // execution order; those created earlier only need enabling and get it at once.
                toCreate.push_back(component.get());
            } else if (component->_enabled && !component->_live) {
                Enable(*component);
            }
        }
    }
    if (_batchDepth > 0) {
        _pendingCreate.insert(_pendingCreate.end(), toCreate.begin(), toCreate.end());
    } else {
        RunCreate(toCreate);
    }
    toCreate.clear();
    // Hands the buffer back with its capacity for the next call.
    _scratchCreate = std::move(toCreate);
}

void Scene::Prepare() {
    std::size_t components = 0;
    // Both loops use indices and read the size again each time, since OnPrepare may add objects or
    // components and so reallocate the vectors.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        Object& object = *_objects[i];
        for (std::size_t c = 0; c < object._components.size(); ++c) {
            Component& component = *object._components[c];
            if (!component._destroyed)
                Guarded(component, "OnPrepare", [&component] { component.OnPrepare(); });
        }
        components += object._components.size();
        // Room for two more children everywhere: a worker sat on a seat or an item parked on
        // a pad in play finds its place without the parent's list growing.
        object.GetTransform().ReserveChildren(object.GetTransform().ChildCount() + 2);
    }
    _scratchCreate.reserve(components);
    // Leaves room for 64 routines plus one for every eight components, so 800 components give 164.
    // The max keeps a larger capacity from an earlier growth.
    _routines.reserve(std::max<std::size_t>(_routines.capacity(), 64 + components / 8));
    // Routines started in play (a camera's show, a worker's walk) find their frames ready.
    RoutineFrames::Reserve(8);
    _scratchObjects.reserve(_objects.size());
    _pendingCreate.reserve(components);
}

void Scene::RunCreate(std::vector<Component*>& components) {
    // RunsBefore is a total order (creation order breaks ties), so std::sort gives the stable
    // order without std::stable_sort's heap buffer, which would allocate in every frame that
    // enables a component (a pooled item handed out).
    std::sort(components.begin(), components.end(), RunsBefore);
    for (Component* component : components) {
        // An earlier OnCreate may have hidden or destroyed this one's object.
        if (component->_created || component->_destroyed) continue;
        if (!component->GetObject().ActiveInHierarchy()) continue;
        // Set before the hook, so a nested RunCreate set off by OnCreate skips this component.
        component->_created = true;
        ++_firstSteps;
        Guarded(*component, "OnCreate", [component] { component->OnCreate(); });
        // Checked again because OnCreate may have disabled, hidden or destroyed the component, or
        // already made it live by another path.
        if (component->_enabled && !component->_destroyed &&
            component->GetObject().ActiveInHierarchy() && !component->_live) {
            Enable(*component);
        }
    }
}

void Scene::Enable(Component& component) {
    // The component is live and queued for its start before OnEnable runs.
    AddLive(component);
    // OnStart happens once in a component's life, so enabling it again later queues nothing. The
    // second flag prevents a double entry when it is switched off and on before its start.
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        _pendingStart.push_back(&component);
    }
    Guarded(component, "OnEnable", [&component] { component.OnEnable(); });
}

void Scene::Disable(Component& component) {
    RemoveLive(component);
    Guarded(component, "OnDisable", [&component] { component.OnDisable(); });
}

bool Scene::RunsBefore(const Component* a, const Component* b) {
    // A lower order runs first; with equal orders the lower sequence number does. Two components
    // compare as equal only if both numbers match.
    if (a->_order != b->_order) return a->_order < b->_order;
    return a->_sequence < b->_sequence;
}

void Scene::AddLive(Component& component) {
    component._live = true;
    // Inserting during a walk would shift entries under the loop's index, so the component waits
    // in _liveAdds until CompactLive.
    if (_iterating) {
        _liveAdds.push_back(&component);
        return;
    }
    // Holes must go before the binary search, because RunsBefore dereferences the entries it
    // compares.
    if (_liveHoles > 0) {
        _live.erase(std::remove(_live.begin(), _live.end(), nullptr), _live.end());
        _liveHoles = 0;
    }
    _live.insert(std::lower_bound(_live.begin(), _live.end(), &component, RunsBefore), &component);
}

void Scene::RemoveLive(Component& component) {
    component._live = false;
    // A component enabled and disabled within the same walk is still in the side list, which is
    // not being walked and can be erased from directly.
    if (auto it = std::find(_liveAdds.begin(), _liveAdds.end(), &component);
        it != _liveAdds.end()) {
        _liveAdds.erase(it);
        return;
    }
    // The slot is set to null, not erased, so that a walk in progress neither skips nor repeats a
    // neighbour. LiveComponentCount subtracts these holes.
    if (auto it = std::find(_live.begin(), _live.end(), &component); it != _live.end()) {
        *it = nullptr;
        ++_liveHoles;
    }
}

void Scene::CompactLive() {
    if (_liveHoles > 0) {
        _live.erase(std::remove(_live.begin(), _live.end(), nullptr), _live.end());
        _liveHoles = 0;
    }
    if (_liveAdds.empty()) return;
    // With the walk over, AddLive puts each waiting component in its sorted place. The list is
    // moved out for the loop and back afterwards so its capacity is kept.
    std::vector<Component*> adds = std::move(_liveAdds);
    _liveAdds.clear();
    for (Component* component : adds) {
        component->_live = false;
        AddLive(*component);
    }
    _liveAdds = std::move(adds);
    _liveAdds.clear();
}

// ---- the frame --------------------------------------------------------------------------

template <class Hook>
void Scene::ForEachLive(Hook hook) {
    // While this is set, _live cannot grow, so the hook reaches only components that were listed
    // when the walk began. Those that have not had OnStart yet are passed over.
    _iterating = true;
    for (size_t i = 0; i < _live.size(); ++i) {
        Component* component = _live[i];
        if (component && component->_started) hook(*component);
    }
    _iterating = false;
    CompactLive();
}

void Scene::RunStarts() {
    // Starts may enable more components; they start in the same pass.
    for (int pass = 0; pass < 16 && !_pendingStart.empty(); ++pass) {
        // The swap gives each pass a fixed list, while components enabled by an OnStart collect in
        // _pendingStart for the next pass. Sixteen passes bound a chain of starts that keeps
        // enabling more; what is left waits for the next RunStarts.
        std::swap(_pendingStart, _startScratch);
        _pendingStart.clear();
        std::sort(_startScratch.begin(), _startScratch.end(), RunsBefore);  // total: see RunCreate
        for (size_t i = 0; i < _startScratch.size(); ++i) {
            Component* component = _startScratch[i];
            if (!component) continue;
            // Cleared before the live check, so a component disabled before its start is dropped
            // here and can be queued again when it is next enabled.
            component->_startQueued = false;
            if (!component->_live || component->_started || component->_destroyed) continue;
            component->_started = true;
            ++_firstSteps;
            Guarded(*component, "OnStart", [component] { component->OnStart(); });
        }
        _startScratch.clear();
    }
}

void Scene::RunPhysicsStep() {
    ForEachLive([](Component& component) {
        Guarded(component, "OnPhysicsStep", [&component] { component.OnPhysicsStep(); });
    });
}

void Scene::RunUpdate() {
    ForEachLive([](Component& component) {
        Guarded(component, "OnFrame", [&component] { component.OnFrame(); });
    });
}

void Scene::RunAfterFrame() {
    ForEachLive([](Component& component) {
        Guarded(component, "OnAfterFrame", [&component] { component.OnAfterFrame(); });
    });
}

void Scene::SendApplicationPause(bool paused) {
    ForEachLive([paused](Component& component) {
        Guarded(component, "OnAppPause", [&component, paused] { component.OnAppPause(paused); });
    });
}

void Scene::SendApplicationQuit() {
    ForEachLive([](Component& component) {
        Guarded(component, "OnAppQuit", [&component] { component.OnAppQuit(); });
    });
}

// ---- routines ---------------------------------------------------------------------------

void Scene::StartRoutine(Component& owner, Routine routine) {
    if (!owner.GetObject().ActiveInHierarchy() || owner._destroyed) {
        Platform::Log::Warning("Routine not started: object \"{}\" is inactive",
                               owner.GetObject().Path());
        return;
    }
    // From here the frame belongs to the scene and needs an explicit destroy. On the early return
    // above, the Routine object still owned it and freed it.
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    // The code up to the first wait runs inside this call. A routine that ends there never enters
    // the list.
    if (Routine::Begin(handle)) {
        handle.destroy();
        return;
    }
    _routines.push_back({&owner, handle});
}

void Scene::StopRoutines(const Component& owner) {
    for (RoutineEntry& entry : _routines) {
        // Only marks the entry: a routine may stop its own component's routines while it is
        // running, and destroying a coroutine that is not suspended is undefined. RunRoutines
        // frees the frame later.
        if (entry.owner == &owner) entry.stopped = true;
    }
}

void Scene::RunRoutines() {
    // Entries started during this pass wait for the next frame by construction.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        if (_routines[i].stopped) continue;
        // The handle is copied and the entry looked up again afterwards, because the routine may
        // start others and reallocate _routines during the Tick.
        const Routine::Handle handle = _routines[i].handle;
        if (Routine::Tick(handle)) _routines[i].stopped = true;
    }
    // The predicate also frees the frame. std::remove_if applies it exactly once to each entry, so
    // no frame is destroyed twice.
    auto finished =
        std::remove_if(_routines.begin(), _routines.end(), [](const RoutineEntry& entry) {
            // Through a copy: the web build's coroutine handle has no const destroy.
            if (entry.stopped) Routine::Handle(entry.handle).destroy();
            return entry.stopped;
        });
    _routines.erase(finished, _routines.end());
}

// ---- destruction ------------------------------------------------------------------------

void Scene::RunEndOfFrame() {
    // Single components go before whole objects. Entries turn null when their target was already
    // destroyed along with something else.
    for (size_t i = 0; i < _componentDestroyQueue.size(); ++i) {
        Component* component = _componentDestroyQueue[i];
        if (component) DestroyComponentNow(*component);
    }
    _componentDestroyQueue.clear();
    // OnDestroy hooks may queue more; the loop picks them up.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        if (Object* object = _destroyQueue[i]) DestroyNow(*object);
    }
    _destroyQueue.clear();
}

void Scene::CollectDestroyed(Object& object, std::vector<Object*>& out) {
    // A parent comes before its children in the list, which DestroyNow relies on when it unlinks
    // them in reverse.
    out.push_back(&object);
    for (Transform* child : object._transform.Children())
        CollectDestroyed(child->GetObject(), out);
}

void Scene::DestroyComponentNow(Component& component) {
    if (component._destroyed) return;
    StopRoutines(component);
    // OnDisable comes before OnDestroy, and only for a live component; OnDestroy is only for one
    // whose OnCreate was run.
    if (component._live) Disable(component);
    component._destroyed = true;
    if (component._created)
        Guarded(component, "OnDestroy", [&component] { component.OnDestroy(); });
    EraseValue(_pendingStart, &component);
    EraseValue(_pendingCreate, &component);
    // Replaced by null, not erased, because RunEndOfFrame is walking this queue by index.
    std::replace(_componentDestroyQueue.begin(), _componentDestroyQueue.end(), &component,
                 static_cast<Component*>(nullptr));
    // Routine entries keep the owner pointer only as a key; drop them before it dangles.
    for (RoutineEntry& entry : _routines) {
        if (entry.owner == &component && entry.stopped) entry.owner = nullptr;
    }
    auto& list = component.GetObject()._components;
    // This frees the component, so the reference passed in must not be used afterwards. Every list
    // that held its pointer has to be dealt with before this point.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&](const std::unique_ptr<Component>& c) { return c.get() == &component; }),
        list.end());
}

void Scene::DestroyNow(Object& root) {
    // The scratch list's room is kept between destroys; a destroy from inside this one (there
    // is none today) would find it taken and use a list of its own.
    std::vector<Object*> doomed = std::move(_doomedScratch);
    doomed.clear();
    CollectDestroyed(root, doomed);
    // The whole tree is marked and disabled before the first OnDestroy, so each such hook runs
    // with all its siblings and children still allocated but no longer live.
    for (Object* object : doomed) {
        object->_destroyed = true;
        for (const auto& component : object->_components) {
            StopRoutines(*component);
            if (component->_live) Disable(*component);
        }
    }
    for (Object* object : doomed) {
        for (const auto& component : object->_components) {
            if (component->_destroyed) continue;
            component->_destroyed = true;
            if (component->_created)
                Guarded(*component, "OnDestroy", [&component] { component->OnDestroy(); });
        }
    }
    // The third pass removes the pointers held by the scene's queues before any memory goes. A
    // child that was queued along with its parent becomes null here and is not destroyed a second
    // time.
    for (Object* object : doomed) {
        for (const auto& component : object->_components) {
            Component* c = component.get();
            EraseValue(_pendingStart, c);
            EraseValue(_pendingCreate, c);
            std::replace(_componentDestroyQueue.begin(), _componentDestroyQueue.end(), c,
                         static_cast<Component*>(nullptr));
            for (RoutineEntry& entry : _routines) {
                if (entry.owner == c) entry.owner = nullptr;
            }
        }
        std::replace(_destroyQueue.begin(), _destroyQueue.end(), object,
                     static_cast<Object*>(nullptr));
    }
    // Only the root can have a parent that survives, so it alone is taken out of a parent's child
    // list.
    root._transform.DetachFromParent();
    // Children are unlinked first so that no transform points at a freed parent.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        (*it)->_transform._children.clear();
    // Frees all marked objects in one sweep and keeps the rest in creation order, which Find
    // depends on for its first match.
    _objects.erase(
        std::remove_if(_objects.begin(), _objects.end(),
                       [](const std::unique_ptr<Object>& object) { return object->_destroyed; }),
        _objects.end());
    _doomedScratch = std::move(doomed);
}

void Scene::Clear() {
    for (size_t i = 0; i < _objects.size();) {
        Object& object = *_objects[i];
        // Only roots are destroyed directly, as DestroyNow takes their children along. The search
        // restarts from the front because the erase shifted the indices.
        if (!object._transform.Parent() && !object._destroyed) {
            DestroyNow(object);
            i = 0;  // the list shrank; roots are few at shutdown
        } else {
            ++i;
        }
    }
    // DestroyNow only marks routines as stopped, so their frames are still allocated and are freed
    // here, marked or not.
    for (RoutineEntry& entry : _routines)
        entry.handle.destroy();
    _routines.clear();
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _pendingStart.clear();
    _pendingCreate.clear();
    _live.clear();
    _liveAdds.clear();
    _liveHoles = 0;
}

}  // namespace Engine::Core
