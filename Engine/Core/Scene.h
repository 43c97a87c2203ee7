#pragma once
// The live set of objects and the order in which their components run.
// Objects created inside a creation batch (a scene load, a template copy) are created, in
// execution order, when the batch closes, so every component of the batch exists before any
// OnCreate runs and every OnCreate runs before any OnStart.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

namespace Engine::Core {

class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    // A new active object; under `parent` when given, at the parent's origin.
    Object& CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; children go too. Safe to call twice.
    void Destroy(Object& object);
    void Destroy(Component& component);

    // While a batch is open, components added to active objects wait for it to close.
    void BeginBatch();
    void EndBatch();
    // Runs OnPrepare of every component, active or not, objects made meanwhile included; then
    // sizes the scene's own scratch lists for the objects it holds.
    void Prepare();

    class Batch {
    public:
        explicit Batch(Scene& scene) : _scene(scene) { _scene.BeginBatch(); }
        ~Batch() { _scene.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Scene& _scene;
    };

    // Lookups for load time and tests, never for the per-frame path.
    Object* Find(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<Object>>& Objects() const { return _objects; }
    template <class T>
    T* FindComponent() const {
        for (const auto& object : _objects) {
            if (!object->ActiveInHierarchy()) continue;
            if (T* found = object->FindComponent<T>()) return found;
        }
        return nullptr;
    }

    // The frame's steps, called by the runtime in this order.
    void RunStarts();
    void RunPhysicsStep();
    void RunUpdate();
    void RunRoutines();
    void RunAfterFrame();
    void RunEndOfFrame();  // destroys what was marked
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Destroys every object at once (scene unload, shutdown).
    void Clear();

    // Counts for tests and benchmarks.
    size_t LiveComponentCount() const { return _live.size() - _liveHoles; }
    size_t RoutineCount() const { return _routines.size(); }
    // Creation and start steps run so far: a frame that raises it showed something for the
    // first time (a machine built, a tile made), which is set-up work rather than steady play.
    unsigned long long FirstSteps() const { return _firstSteps; }

private:
    friend class Object;
    friend class Component;

    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        bool stopped = false;
    };

    // Execution order, ties broken by creation order.
    static bool RunsBefore(const Component* a, const Component* b);
    void OnAttached(Component& component);
    void OnActiveChanged(const std::vector<Object*>& changed, bool nowActive);
    void RunCreate(std::vector<Component*>& components);
    void Enable(Component& component);
    void Disable(Component& component);
    void AddLive(Component& component);
    void RemoveLive(Component& component);
    void CompactLive();
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    void DestroyNow(Object& object);
    void DestroyComponentNow(Component& component);
    void CollectDestroyed(Object& object, std::vector<Object*>& out);
    template <class Hook>
    void ForEachLive(Hook hook);

    std::string _name;
    std::vector<std::unique_ptr<Object>> _objects;
    // Per-frame list sorted by (order, sequence); removed entries leave holes until compacted.
    std::vector<Component*> _live;
    size_t _liveHoles = 0;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _pendingCreate;
    std::vector<Component*> _scratchCreate;  // borrowed by OnActiveChanged, sized by Prepare
    std::vector<Object*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<RoutineEntry> _routines;
    std::vector<Object*> _scratchObjects;
    std::vector<Component*> _liveAdds;  // enabled while the live list was being walked
    std::vector<Component*> _startScratch;
    std::vector<Object*> _doomedScratch;  // an object and its children, while destroyed
    unsigned long long _nextSequence = 1;
    unsigned long long _firstSteps = 0;
    size_t _componentCount = 0;  // ever attached: the per-frame list never needs more room
    int _batchDepth = 0;
    bool _iterating = false;
};

}  // namespace Engine::Core
