/*
 * Holds parameters looked up by id and runs the procedural animations bound to it, with time
 * scaled by speed. Animations and animators may be enabled in either order: an animation searches
 * its parents for an animator, and an animator walks its subtree for unbound animations. Both ways
 * end in Bind, which registers the animation. Disabling an animation empties its slot, which
 * AddAnimation may refill or Animate removes.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/AnimationService.h"
#include "Engine/Animation/ProceduralAnimation.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Components.h"

namespace Engine::Animation {

Animator::Parameter* Animator::Find(const std::uint32_t id) {
    for (Parameter& p : _parameters) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const Animator::Parameter* Animator::Find(const std::uint32_t id) const {
    for (const Parameter& p : _parameters) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Values of all types are stored as a float, and the last setter decides the type. The getters do
// not check it: after SetFloat with 2.5, GetBool gives true and GetInteger gives 3.
void Animator::Set(const std::uint32_t id, const Type type, const float value) {
    if (Parameter* p = Find(id)) {
        p->type = type;
        p->value = value;
        return;
    }
    _parameters.push_back({id, type, value});
}

void Animator::SetBool(const std::uint32_t id, const bool value) {
    Set(id, Type::Bool, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(const std::uint32_t id) const {
    const Parameter* p = Find(id);
    return p && p->value != 0.0f;
}
void Animator::SetFloat(const std::uint32_t id, const float value) {
    Set(id, Type::Float, value);
}
float Animator::GetFloat(const std::uint32_t id) const {
    const Parameter* p = Find(id);
    return p ? p->value : 0.0f;
}
void Animator::SetInteger(const std::uint32_t id, const int value) {
    // A float holds every whole number exactly only up to 16777216; 16777217 reads back as
    // 16777216.
    Set(id, Type::Int, static_cast<float>(value));
}
int Animator::GetInteger(const std::uint32_t id) const {
    const Parameter* p = Find(id);
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}
void Animator::SetTrigger(const std::uint32_t id) {
    Set(id, Type::Trigger, 1.0f);
}
void Animator::ResetTrigger(const std::uint32_t id) {
    if (Parameter* p = Find(id)) p->value = 0.0f;
}
// Reading clears the trigger, so it answers true once, however often SetTrigger was called before.
bool Animator::ConsumeTrigger(const std::uint32_t id) {
    Parameter* p = Find(id);
    if (!p || p->value == 0.0f) return false;
    p->value = 0.0f;
    return true;
}

void Animator::AddAnimation(ProceduralAnimation& animation) {
    // A slot cleared by an animation that switched off (its object hidden) is taken again, so
    // showing it again does not grow the list.
    Core::Ref<ProceduralAnimation>* cleared = nullptr;
    // The walk goes on past an empty slot because the animation may sit further along: adding B to
    // the slots A, empty, B must find B, or it would run twice a frame.
    for (auto& existing : _animations) {
        if (existing.Get() == &animation) return;
        if (!existing && !cleared) cleared = &existing;
    }
    if (cleared) {
        *cleared = &animation;
    } else {
        _animations.emplace_back(&animation);
    }
}

void Animator::RemoveAnimation(const ProceduralAnimation& animation) {
    // Cleared, not erased: an animation may switch itself off while the list is being run.
    for (auto& ref : _animations) {
        if (ref.Get() == &animation) ref = nullptr;
    }
}

void Animator::Animate(const float deltaTime) {
    const float dt = deltaTime * speed;
    // Indexed rather than iterated, since a running animation may add another and make the vector
    // reallocate.
    for (size_t i = 0; i < _animations.size();) {
        ProceduralAnimation* animation = _animations[i].Get();
        if (!animation) {
            // Erasing keeps the running order, and i stays because the next animation has moved
            // into this slot.
            _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (animation->IsActiveAndEnabled()) animation->Animate(*this, dt);
        ++i;
    }
}

void Animator::OnEnable() {
    // Animations added before their animator could not find it then. Walked in place: a tile
    // shown again in play allocates nothing.
    BindAnimationsBelow(GetObject());
    if (_inService || !Core::Runtime::Exists()) return;
    if (auto* service = Core::Runtime::Instance().GetService<AnimationService>())
        service->Add(*this);
}

void Animator::OnPrepare() {
    // Inactive animations are counted too, so those shown later find room already reserved.
    _animations.reserve(CountAnimationsBelow(GetObject()));
}

std::size_t Animator::CountAnimationsBelow(const Core::Object& object) {
    std::size_t count = 0;
    for (const auto& component : object.Components())
        count += dynamic_cast<const ProceduralAnimation*>(component.get()) != nullptr;
    for (const Core::Transform* child : object.GetTransform().Children())
        count += CountAnimationsBelow(child->GetObject());
    return count;
}

void Animator::BindAnimationsBelow(const Core::Object& object) {
    // An inactive object makes its whole subtree inactive, so the walk stops here.
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        auto* animation = dynamic_cast<ProceduralAnimation*>(component.get());
        if (animation && !animation->IsDestroyed() && animation->IsActiveAndEnabled())
            animation->Bind(*this);
    }
    for (const Core::Transform* child : object.GetTransform().Children())
        BindAnimationsBelow(child->GetObject());
}

void ProceduralAnimation::Bind(Animator& animator) {
    // The first binding holds until OnDisable clears it, so repeated walks do not register an
    // animation again.
    if (_animator) return;
    _animator = &animator;
    animator.AddAnimation(*this);
}

void ProceduralAnimation::OnEnable() {
    if (Animator* animator = GetObject().FindComponentInParents<Animator>()) Bind(*animator);
}

void ProceduralAnimation::OnDisable() {
    // The stored animator is used, not a new parent search, since the object may have been moved
    // under another parent.
    if (Animator* animator = _animator.Get()) animator->RemoveAnimation(*this);
    _animator = nullptr;
}

void Animator::Declare(Data::TypeDeclaration<Animator>& type) {
    type.Field("speed", &Animator::speed);
}

}  // namespace Engine::Animation

ENGINE_COMPONENT(Engine::Animation::Animator);
