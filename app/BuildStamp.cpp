/*
 * Hashes the bytes of the running executable in chunks of 64 KiB into one text stamp, computed by
 * the first call of Current and kept for the rest of the process.
 */
#include "app/BuildStamp.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace Brightyard::App {

namespace {

// FNV-1a over 64 bits: a changed byte anywhere changes the stamp; no secret is at stake.
std::string HashOfExecutable() {
    std::ifstream file("/proc/self/exe", std::ios::binary);
    if (!file) return "compiled " __DATE__ " " __TIME__;
    std::uint64_t hash = 14695981039346656037ull;
    std::vector<char> chunk(size_t{1} << 16);
    // The last, short read fails yet still delivers bytes, so gcount keeps the loop going for
    // them; a read of nothing ends it.
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount()) {
        const auto count = static_cast<size_t>(file.gcount());
        for (size_t i = 0; i < count; ++i) {
            hash ^= static_cast<unsigned char>(chunk[i]);
            hash *= 1099511628211ull;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "exe-%016" PRIx64, hash);
    return text;
}

}  // namespace

const std::string& BuildStamp::Current() {
    static const std::string stamp = HashOfExecutable();
    return stamp;
}

}  // namespace Brightyard::App
