#pragma once
// Writes down a session while it plays (--record): every event the input layer is fed and every
// application event, each with the frame it comes before, and each frame's time. Events a bot
// or a script makes are input like any other, so a replay needs neither.
#include <filesystem>
#include <string>

#include "app/SessionRecord.h"

namespace Brightyard::App {

class SessionRecorder {
public:
    // Frames and events room is made for up front: ten minutes at 60 frames a second.
    static constexpr size_t kReservedFrames = 36000;

    explicit SessionRecorder(SessionRecord header);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The screen the scene is built for; call just before the scene loads. From here on the
    // input layer's events are noted.
    void Begin(const Engine::Math::IntVector2& screen);
    void Note(ApplicationEvents::Type type);
    // The time of the frame about to run.
    void Frame(float seconds);

    const SessionRecord& Record() const { return _record; }
    // Drops what came after the last frame (it changed nothing) and writes the file.
    bool Save(const std::filesystem::path& file, std::string& error);

private:
    static void NoteInput(const Engine::Input::InputEvent& event, void* self);

    SessionRecord _record;
    bool _listening = false;
};

}  // namespace Brightyard::App
