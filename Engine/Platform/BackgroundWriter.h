#pragma once
// Whole-file writes off the main thread, so that a large save costs its frame nothing: one
// writer thread, one write at a time, each through Files::WriteAtomic. A write still waiting
// when a newer one for the same file arrives is replaced (only the newest text matters). Wait
// returns once everything handed over is on disk; the writer waits the same way before the
// program ends. Without threads (the web build) each write happens within Write.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Engine::Platform {

class BackgroundWriter {
public:
    static BackgroundWriter& Instance();

    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // `text` makes the contents, and `done` hears whether the write succeeded; both run on the
    // writer thread, so they may only touch what they own.
    void Write(std::filesystem::path file, std::function<std::string()> text,
               std::function<void(bool written)> done = {});
    void Wait();

private:
#ifndef __EMSCRIPTEN__
    struct Job {
        std::filesystem::path file;
        std::function<std::string()> text;
        std::function<void(bool)> done;
    };
    void Run();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<Job> _waiting;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
#endif
};

}  // namespace Engine::Platform
