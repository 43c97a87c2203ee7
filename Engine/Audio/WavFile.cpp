/*
 * Turns WAV bytes into 16-bit mono samples at a requested rate, and such samples back into WAV
 * bytes. Read loads a file and passes it to Decode, where SDL parses the bytes and converts them
 * in a work buffer before the result is copied out. Encode writes its header field by field
 * through PutLittle, so the output does not depend on the host's byte order.
 */
#include "Engine/Audio/WavFile.h"

#include <cstring>
#include <memory>

#include <SDL.h>

#include "Engine/Data/Assets.h"

namespace Engine::Audio {

namespace {

// Lets a unique_ptr release SDL's buffer on every return path with the function SDL requires for
// it.
struct SdlFree {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

// Writes the low byte first: 22050 is 0x5622, so two bytes come out as 22 then 56 in hex.
void PutLittle(std::string& out, const uint32_t value, const int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WavFile::Read(const std::string& path, const int sampleRate, std::vector<int16_t>& samples,
                   std::string& error) {
    std::string bytes;
    if (!Data::Assets::ReadFile(path, bytes, error)) return false;
    if (Decode(bytes, sampleRate, samples, error)) return true;
    error = path + ": " + error;
    return false;
}

bool WavFile::Decode(const std::string_view bytes, const int sampleRate,
                     std::vector<int16_t>& samples, std::string& error) {
    // Cleared first, so that every failure below leaves the output empty rather than holding
    // earlier samples.
    samples.clear();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec fileFormat;
    Uint8* raw = nullptr;
    Uint32 length = 0;
    // Frees the stream itself (the 1), whether or not the file reads.
    if (!SDL_LoadWAV_RW(stream, 1, &fileFormat, &raw, &length)) {
        error = std::string("not a WAV file SDL can read (") + SDL_GetError() + ")";
        return false;
    }
    const std::unique_ptr<Uint8, SdlFree> owned(raw);
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, fileFormat.format, fileFormat.channels, fileFormat.freq,
                          AUDIO_S16SYS, 1, sampleRate) < 0) {
        error = std::string("cannot convert its samples (") + SDL_GetError() + ")";
        return false;
    }
    convert.len = static_cast<int>(length);
    // SDL converts in place and the data may grow on the way, as when 8-bit samples widen to 16
    // bits, so the buffer is the input length times SDL's growth factor.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(convert.len_mult));
    std::memcpy(work.data(), raw, length);
    convert.buf = work.data();
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        error = std::string("cannot convert its samples (") + SDL_GetError() + ")";
        return false;
    }
    // Without a conversion the work buffer still holds the input bytes, and len_cvt has not been
    // filled in by a conversion, so the input length is used.
    const size_t bytesOut = convert.needed ? static_cast<size_t>(convert.len_cvt) : length;
    // The division drops an odd trailing byte, and the copy is sized from the result so it stays
    // within both buffers.
    samples.resize(bytesOut / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    return true;
}

std::string WavFile::Encode(const std::vector<int16_t>& samples, const int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: three samples make 6 data bytes, 42 here and
    // a 50-byte file.
    PutLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittle(out, 16, 4);  // the format chunk's size
    PutLittle(out, 1, 2);   // PCM
    PutLittle(out, 1, 2);   // mono
    PutLittle(out, static_cast<uint32_t>(sampleRate), 4);
    PutLittle(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    PutLittle(out, 2, 2);                                      // bytes per frame
    PutLittle(out, 16, 2);                                     // bits per sample
    out += "data";
    PutLittle(out, dataBytes, 4);
    for (const int16_t sample : samples)
        PutLittle(out, static_cast<uint16_t>(sample), 2);
    return out;
}

}  // namespace Engine::Audio
