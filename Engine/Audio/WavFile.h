#pragma once
// WAV files in, as the mixer's samples: any format SDL reads (PCM of 8 to 32 bits, float,
// IMA ADPCM, any channel count and rate), converted to 16-bit mono at the mixer's rate.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio {

class WavFile {
public:
    // The file at `path` under the asset root; false with "path: reason" in `error`.
    static bool Read(const std::string& path, int sampleRate, std::vector<int16_t>& samples,
                     std::string& error);
    // The same from bytes already in memory.
    static bool Decode(std::string_view bytes, int sampleRate, std::vector<int16_t>& samples,
                       std::string& error);
    // A WAV of 16-bit mono samples (tools and tests write fixtures with it).
    static std::string Encode(const std::vector<int16_t>& samples, int sampleRate);
};

}  // namespace Engine::Audio
