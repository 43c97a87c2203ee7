#pragma once
// A behaviour attached to an object. The scene calls its hooks at fixed moments:
//   OnCreate      once, when its object is first active in the hierarchy;
//   OnEnable / OnDisable  when it or its object turns on or off;
//   OnStart    once, before its first OnFrame;
//   OnPhysicsStep every physics step (Time::DeltaTime() reads the step there), then the
//              trigger hooks; OnFrame every frame, OnAfterFrame after routines, tweens and agents;
//   OnAppPause / OnAppQuit, and OnDestroy last.
// Before all of them, OnPrepare runs once at the end of a scene's load for every component of
// the scene, shown or hidden: a component that will make copies or grow lists on its first
// showing makes them there, so that no frame of play allocates.
// A type's HookOrder (a static constexpr int, default 0) sorts OnCreate, OnStart and the
// per-frame hooks; lower runs first, ties keep creation order. A hook that throws is logged
// and the frame goes on with the next component (Guarded.h).
#include <memory>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace Engine::Physics {
class Collider;
}

namespace Engine::Core {

class Object;
class Transform;

template <class T>
constexpr int HookOrderOf() {
    if constexpr (requires { T::HookOrder; }) {
        return T::HookOrder;
    } else {
        return 0;
    }
}

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *_object; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }
    int Order() const { return _order; }
    const LifeAnchor& Life() const { return _life; }

    // Runs the routine at once up to its first wait; it then resumes once per frame after
    // OnFrame. It ends when it returns, when stopped, or when the object is deactivated or
    // destroyed (disabling only the component leaves it running).
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void OnPrepare() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerBegin(Physics::Collider& /*other*/) {}
    virtual void OnTriggerInside(Physics::Collider& /*other*/) {}
    virtual void OnTriggerEnd(Physics::Collider& /*other*/) {}
    // Particles of a system on `other` struck this object this frame.
    virtual void OnParticleHit(Object& /*other*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class Scene;

    Object* _object = nullptr;
    int _order = 0;
    unsigned long long _sequence = 0;  // creation order, the tie-break of HookOrder
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    bool _live = false;  // in the scene's per-frame list: enabled, active, awoken
    bool _destroyed = false;
    LifeAnchor _life = std::make_shared<const char>(0);
};

}  // namespace Engine::Core
