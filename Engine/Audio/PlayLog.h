#pragma once
// What the game asked the audio service to play, kept for tests and the inspector: the last
// kCapacity requests in order, each with the sound, what was asked, the game frame it came in
// and the mixer frame at which its first sample is mixed (so a test reading the device's output
// knows where to look), plus a count of requests per sound since load. Fixed size: recording
// never allocates.
#include <array>
#include <cstdint>
#include <vector>

namespace Engine::Audio {

class PlayLog {
public:
    static constexpr int kCapacity = 256;

    enum class Request : uint8_t { Play, StartLoop, StopLoop };

    struct Entry {
        int sound = -1;
        Request request = Request::Play;
        // False when the mixer refused it (muted, no voice, an empty sound).
        bool sounded = false;
        int gameFrame = 0;
        int64_t mixerFrame = 0;
    };

    // At load: one counter per sound.
    void Reset(int sounds);
    void Record(const Entry& entry);

    // Requests recorded since Reset; the log holds the last min(Total(), kCapacity) of them.
    int64_t Total() const { return _total; }
    int Size() const;
    // The i-th kept entry, oldest first.
    const Entry& At(int i) const;
    // Requests for a sound since Reset (all three kinds).
    int64_t CountOf(int sound) const;

private:
    std::array<Entry, kCapacity> _entries{};
    std::vector<int64_t> _counts;
    int64_t _total = 0;
};

}  // namespace Engine::Audio
