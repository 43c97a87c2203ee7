#pragma once
// A tween's completion callback: any callable of up to kCapacity bytes, kept inside the tween's
// pooled slot rather than on the heap, so that a tween with a callback allocates nothing (a
// std::function keeps only 16 bytes in place: one checked reference already overflows it). A
// callable that does not fit fails to compile: capture references, not copies of big things.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine::Tween {

class Callback {
public:
    static constexpr std::size_t kCapacity = 64;

    Callback() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_v<std::decay_t<F>&>)
        Callback(F&& callable) {  // NOLINT: converts from any callable, as std::function does
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= kCapacity, "the callback's captures do not fit");
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(callable));
        _invoke = [](void* self) { (*static_cast<Stored*>(self))(); };
        // A capture that only copies (a const string) may throw here, out of memory alone.
        _manage = [](void* self, void* moveTo) noexcept {
            auto* stored = static_cast<Stored*>(self);
            if (moveTo) ::new (moveTo) Stored(std::move(*stored));
            stored->~Stored();
        };
    }
    Callback(Callback&& other) noexcept { TakeFrom(other); }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { Reset(); }

    explicit operator bool() const { return _invoke != nullptr; }
    void operator()() { _invoke(_storage); }

    void Reset() noexcept {
        if (_manage) _manage(_storage, nullptr);
        _invoke = nullptr;
        _manage = nullptr;
    }

private:
    void TakeFrom(Callback& other) noexcept {
        if (!other._manage) return;
        other._manage(other._storage, _storage);
        _invoke = other._invoke;
        _manage = other._manage;
        other._invoke = nullptr;
        other._manage = nullptr;
    }

    alignas(std::max_align_t) unsigned char _storage[kCapacity];
    void (*_invoke)(void* self) = nullptr;
    // Destroys the stored callable, first moving it to `moveTo` when that is given.
    void (*_manage)(void* self, void* moveTo) noexcept = nullptr;
};

}  // namespace Engine::Tween
