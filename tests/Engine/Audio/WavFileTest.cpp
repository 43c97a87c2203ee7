/*
 * Checks the WAV encoder and decoder against each other and against files built by hand. PcmWav
 * writes headers for layouts the tests choose, which lets them feed the decoder other rates,
 * channel counts and bit depths, as well as headers it must refuse. A failed decode has to leave a
 * reason in the error string and no samples in the output.
 */
#include "Engine/Audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Audio {
namespace {

// Appends the lowest bytes of the value, least significant first, as WAV requires. 22050 is
// 0x5622, so in two bytes it becomes 0x22, 0x56.
void PutLittle(std::string& out, const uint32_t value, const int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A PCM WAV of any channel count and 8 or 16 bits, from raw frame bytes.
std::string PcmWav(const std::string& frames, const int channels, const int bits, const int rate) {
    const int frameBytes = channels * bits / 8;
    std::string out = "RIFF";
    // The RIFF size counts all that follows this field: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the frames.
    PutLittle(out, 36 + static_cast<uint32_t>(frames.size()), 4);
    out += "WAVEfmt ";
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);
    PutLittle(out, static_cast<uint32_t>(channels), 2);
    PutLittle(out, static_cast<uint32_t>(rate), 4);
    PutLittle(out, static_cast<uint32_t>(rate * frameBytes), 4);
    PutLittle(out, static_cast<uint32_t>(frameBytes), 2);
    PutLittle(out, static_cast<uint32_t>(bits), 2);
    out += "data";
    PutLittle(out, static_cast<uint32_t>(frames.size()), 4);
    return out + frames;
}

TEST(WavFileTest, SixteenBitMonoAtTheMixersRateReadsBackExactly) {
    std::vector<int16_t> samples;
    for (int i = 0; i < 500; ++i)
        samples.push_back(static_cast<int16_t>(std::lround(20000 * std::sin(i * 0.1))));
    // Both ends of the 16-bit range must survive as they are, with no scaling or clamping on the
    // way.
    samples.push_back(-32768);
    samples.push_back(32767);
    std::vector<int16_t> read;
    std::string error;
    ASSERT_TRUE(WavFile::Decode(WavFile::Encode(samples, 22050), 22050, read, error)) << error;
    EXPECT_EQ(read, samples);
}

TEST(WavFileTest, OtherRatesAndLayoutsBecomeSixteenBitMonoAtTheMixersRate) {
    // Eight-bit stereo at 11025 Hz: left at +64, right at +32 around the unsigned middle.
    std::string frames;
    for (int i = 0; i < 1000; ++i) {
        frames.push_back(static_cast<char>(128 + 64));
        frames.push_back(static_cast<char>(128 + 32));
    }
    std::vector<int16_t> read;
    std::string error;
    ASSERT_TRUE(WavFile::Decode(PcmWav(frames, 2, 8, 11025), 22050, read, error)) << error;
    // Doubling the rate turns 1000 frames into about 2000 samples; the tolerance leaves room for
    // what the resampler does at the ends.
    EXPECT_NEAR(static_cast<double>(read.size()), 2000.0, 8.0);
    // Away from the edges, where resampling filters settle: the two channels' average.
    EXPECT_NEAR(read[1000], 48 * 256, 300);
}

TEST(WavFileTest, BrokenFilesFailWithAReason) {
    const std::string good = WavFile::Encode(std::vector<int16_t>(100, 1), 22050);
    const std::string cases[] = {
        "",
        "not a wav file at all",
        good.substr(0, 20),                           // torn inside the format chunk
        "RIFX" + good.substr(4),                      // not RIFF
        PcmWav(std::string(10, '\0'), 0, 16, 22050),  // no channels
        PcmWav(std::string(10, '\0'), 1, 12, 22050),  // bits SDL has no format for
    };
    for (const std::string& bytes : cases) {
        // Starts out filled, so finding it empty afterwards proves that a failed decode clears the
        // output.
        std::vector<int16_t> read{1, 2, 3};
        std::string error;
        EXPECT_FALSE(WavFile::Decode(bytes, 22050, read, error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(read.empty());
    }
}

TEST(WavFileTest, AFileOutsideTheAssetsIsNotRead) {
    std::vector<int16_t> read;
    std::string error;
    // The path climbs out of the asset folder and is refused. The error has to name the file, here
    // as for one that does not exist.
    EXPECT_FALSE(WavFile::Read("../CMakeLists.txt", 22050, read, error));
    EXPECT_NE(error.find("CMakeLists"), std::string::npos) << error;
    EXPECT_FALSE(WavFile::Read("sounds/no_such_sound.wav", 22050, read, error));
    EXPECT_NE(error.find("no_such_sound"), std::string::npos) << error;
}

}  // namespace
}  // namespace Engine::Audio
