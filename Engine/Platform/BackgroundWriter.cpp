/*
 * Passes whole-file writes to one thread through a single waiting slot guarded by a mutex. Write
 * fills the slot, Run empties it, and one condition variable serves blocked callers, the thread
 * and Wait, so changes are announced with notify_all. Under Emscripten the caller does the write
 * itself.
 */
#include "Engine/Platform/BackgroundWriter.h"

#include "Engine/Platform/Files.h"

namespace Engine::Platform {

BackgroundWriter& BackgroundWriter::Instance() {
    static BackgroundWriter writer;
    return writer;
}

#ifdef __EMSCRIPTEN__
// The web build has no threads: each write happens at once, on the caller's frame.
BackgroundWriter::BackgroundWriter() = default;

BackgroundWriter::~BackgroundWriter() = default;

void BackgroundWriter::Write(std::filesystem::path file, std::function<std::string()> text,
                             std::function<void(bool)> done) {
    const bool written = Files::WriteAtomic(file, text());
    if (done) done(written);
}

void BackgroundWriter::Wait() {}

#else
BackgroundWriter::BackgroundWriter() : _thread([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    Wait();
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void BackgroundWriter::Write(std::filesystem::path file, std::function<std::string()> text,
                             std::function<void(bool)> done) {
    {
        std::unique_lock lock(_mutex);
        // Another file's write still waiting goes first: none is dropped for another's.
        _changed.wait(lock, [&] { return !_waiting || _waiting->file == file; });
        // A replaced job is dropped whole: its text is never made and its done is never called.
        _waiting = Job{std::move(file), std::move(text), std::move(done)};
    }
    _changed.notify_all();
}

void BackgroundWriter::Wait() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_waiting && !_busy; });
}

void BackgroundWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _waiting || _stopping; });
        // Stopping ends the loop only once the slot is empty, so a waiting job is still written.
        if (!_waiting) return;
        Job job = std::move(*_waiting);
        _waiting.reset();
        // Set before the lock is released, or Wait could see an empty slot and return mid-write.
        // It stays set through done, so a done that called Wait would block forever.
        _busy = true;
        lock.unlock();
        const bool written = Files::WriteAtomic(job.file, job.text());
        if (job.done) job.done(written);
        lock.lock();
        _busy = false;
        _changed.notify_all();
    }
}

#endif  // __EMSCRIPTEN__

}  // namespace Engine::Platform
