#pragma once
// Stand-ins for the analytics SDK and the publisher's analytics kit: each call appends one JSON
// line to analytics.jsonl in the data folder, written through at once so a crash loses none.
// Failures to write are logged once and never affect the game. The file stays open for its data
// folder, and an event is made without heap memory, so events sent in play allocate nothing.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Engine::Platform {

enum class ProgressionStatus { Start, Complete, Fail };

class Analytics {
public:
    static Analytics& Instance();
    ~Analytics();
    static std::filesystem::path File();

    // The analytics SDK.
    void Initialize();
    // e.g. {"event":"progression","status":"Complete","progression01":"level_1",
    //       "progression02":"battery_producer"}
    void ProgressionEvent(ProgressionStatus status, std::string_view first,
                          std::string_view second);

    // The publisher's kit.
    void GameStart();
    void LevelStart(int level, int attempt);
    void LevelComplete(int level, int attempt);
    void HideDebugOverlay();

private:
    friend class Attribution;
    // line is one complete JSON object; an empty one (too long to make) is a failed write.
    void Append(std::string_view line);
    // The file of the current data folder, opened again when the folder changed; -1 if not.
    int OpenFile();

    int _file = -1;
    std::uint32_t _fileGeneration = 0;
    bool _failureLogged = false;
};

}  // namespace Engine::Platform
