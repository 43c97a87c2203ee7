#pragma once
// Routines: C++20 coroutines that run across frames on a component.
//
//   Core::Routine Blink(Renderer& r) {
//       co_await Core::WaitSeconds(0.5f);      // scaled time
//       co_await Core::NextFrame();
//       co_await Core::WaitUntil([&] { return r.IsVisible(); });  // tested once per frame
//       co_await Other();                      // a nested routine, resumed until it ends
//   }
//   component.StartRoutine(Blink(renderer));
//
// Every wait lasts at least until the next frame's routine step.
#include <coroutine>
#include <cstddef>
#include <functional>
#include <utility>

namespace Engine::Core {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, NextFrame, Seconds, Until };

    struct promise_type {
        Wait wait = Wait::None;
        int suspendedFrame = 0;
        double resumeTime = 0.0;
        std::function<bool()> condition;
        Handle child;  // a nested routine this one waits for; owned here

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from the routine frame pool (RoutineFrames.h), not straight from the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child: at once up to its first wait, then each frame.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    // Advances a routine tree by one routine step; true once the routine has ended.
    static bool Tick(Handle handle);
    // Runs a fresh routine up to its first wait; true if it already ended.
    static bool Begin(Handle handle);

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

}  // namespace Engine::Core
