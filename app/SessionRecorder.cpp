/*
 * Builds a SessionRecord while a session runs. Begin attaches NoteInput to the input layer, Note
 * and Frame are called from outside, and Save trims and writes the result. An event's frame is the
 * count of frame times so far, so Frame must follow the events that come before that frame.
 */
#include "app/SessionRecorder.h"

#include <algorithm>

#include "Engine/Input/Input.h"

namespace Brightyard::App {

SessionRecorder::SessionRecorder(SessionRecord header) : _record(std::move(header)) {
    _record.frameTimes.reserve(kReservedFrames);
    _record.events.reserve(kReservedFrames);
}

SessionRecorder::~SessionRecorder() {
    // The input layer holds a bare pointer to this object, so it must be detached before the
    // object goes.
    if (_listening) Engine::Input::Input::SetObserver(nullptr, nullptr);
}

void SessionRecorder::Begin(const Engine::Math::IntVector2& screen) {
    _record.screen = screen;
    Engine::Input::Input::SetObserver(&SessionRecorder::NoteInput, this);
    _listening = true;
}

void SessionRecorder::NoteInput(const Engine::Input::InputEvent& event, void* self) {
    SessionRecord& record = static_cast<SessionRecorder*>(self)->_record;
    SessionRecord::Event noted;
    // After two calls to Frame this is 2, the index of the third frame.
    noted.frame = static_cast<std::uint32_t>(record.frameTimes.size());
    noted.input = event;
    record.events.push_back(noted);
}

void SessionRecorder::Note(const ApplicationEvents::Type type) {
    SessionRecord::Event noted;
    noted.frame = static_cast<std::uint32_t>(_record.frameTimes.size());
    noted.application = type;
    _record.events.push_back(noted);
}

void SessionRecorder::Frame(const float seconds) {
    _record.frameTimes.push_back(seconds);
}

bool SessionRecorder::Save(const std::filesystem::path& file, std::string& error) {
    const auto frames = static_cast<std::uint32_t>(_record.frameTimes.size());
    // ReadEvent would refuse these: with 3 frame times, an event at frame 3 is out of range.
    std::erase_if(_record.events,
                  [frames](const SessionRecord::Event& event) { return event.frame >= frames; });
    return _record.Save(file, error);
}

}  // namespace Brightyard::App
