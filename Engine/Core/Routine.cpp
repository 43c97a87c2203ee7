/*
 * Gives coroutines a life that spans frames, with memory drawn from RoutineFrames. An awaiter's
 * await_suspend records in the promise what the routine waits for, and Tick later checks that
 * record and resumes the routine when it is met. Nested routines form a chain through
 * promise.child, so a Tick on the outermost handle works down to the innermost one first. Begin
 * has to run once before Tick, because a fresh routine is suspended before its first statement.
 */
#include "Engine/Core/Routine.h"

#include <exception>

#include "Engine/Core/RoutineFrames.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Log.h"

namespace Engine::Core {

void* Routine::promise_type::operator new(const std::size_t size) {
    return RoutineFrames::Take(size);
}

void Routine::promise_type::operator delete(void* const frame, const std::size_t size) noexcept {
    RoutineFrames::Give(frame, size);
}

namespace {

void Suspend(Routine::Handle handle, Routine::Wait wait) {
    auto& promise = handle.promise();
    promise.wait = wait;
    promise.suspendedFrame = Time::FrameCount();
}

bool Ready(Routine::promise_type& promise) {
    // A wait begun in frame 10 fails here until the count reaches 11, even if its time or
    // condition is already met.
    if (Time::FrameCount() <= promise.suspendedFrame) return false;
    switch (promise.wait) {
        case Routine::Wait::Seconds:
            // A hair of slack so that waits of whole frames end on the frame they should.
            return Time::TimeSinceStart() + 1e-6 >= promise.resumeTime;
        case Routine::Wait::Until:
            return !promise.condition || promise.condition();
        default:
            return true;
    }
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends alone; the frame goes on.
    try {
        throw;
    } catch (const std::exception& error) {
        Platform::Log::Error("Routine ended by an exception: {}", error.what());
    } catch (...) {
        Platform::Log::Error("Routine ended by an unknown exception");
    }
}

bool Routine::await_suspend(Handle parent) {
    Handle child = Release();
    // The child runs to its first wait inside the parent's co_await, and its frame survives its
    // end until destroy() because final_suspend suspends.
    if (!child || Begin(child)) {
        if (child) child.destroy();
        return false;  // the child ended at once: the parent goes straight on
    }
    parent.promise().child = child;
    parent.promise().wait = Wait::None;
    return true;
}

bool Routine::Begin(Handle handle) {
    handle.resume();
    return handle.done();
}

bool Routine::Tick(Handle handle) {
    auto& promise = handle.promise();
    if (promise.child) {
        if (!Tick(promise.child)) return false;
        // The finished child is freed, then the parent resumes in this same step.
        promise.child.destroy();
        promise.child = {};
    } else if (!Ready(promise)) {
        return false;
    }
    // Cleared before resuming, since the resumed code may store its next condition here.
    promise.condition = nullptr;
    handle.resume();
    return handle.done();
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    Suspend(handle, Routine::Wait::NextFrame);
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    Suspend(handle, Routine::Wait::Seconds);
    handle.promise().resumeTime = Time::TimeSinceStart() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle handle) {
    Suspend(handle, Routine::Wait::Until);
    handle.promise().condition = std::move(condition);
}

}  // namespace Engine::Core
