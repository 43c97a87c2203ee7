#pragma once
// A checked pointer to a scene object or component: it reads as null once its target is
// destroyed, so holders of pooled or destroyable things never dangle.
#include <memory>

namespace Engine::Core {

// Every object and component owns one anchor; refs watch it.
using LifeAnchor = std::shared_ptr<const char>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(U* target)
        : _target(target), _life(target ? target->Life() : std::weak_ptr<const char>{}) {}
    // For targets that carry no anchor of their own, such as an interface a component
    // implements: the ref watches the given anchor (the component's).
    Ref(T* target, std::weak_ptr<const char> life) : _target(target), _life(std::move(life)) {}
    template <class U>
    Ref(const Ref<U>& other) : _target(other.Get()), _life(other.LifeWatch()) {}

    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    const std::weak_ptr<const char>& LifeWatch() const { return _life; }

private:
    T* _target = nullptr;
    std::weak_ptr<const char> _life;
};

}  // namespace Engine::Core
