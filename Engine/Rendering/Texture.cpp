/*
 * Keeps pixels in a plain array and counts requests to upload them. Load decodes a PNG through
 * stb_image into that array, turned upside down, and ends with Apply; the setters change pixels
 * but leave the version alone, so a caller has to finish its edits with Apply. Each texture has
 * its own counters, and one total is shared by the whole process.
 */
#include "Engine/Rendering/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "Engine/Platform/Files.h"

namespace Engine::Rendering {

namespace {
std::atomic<long long> totalApplies{0};
}

// Sides below 1 become 1, so 0 x 5 gives 1 x 5 and the edge clamp in GetPixel32 has a valid range.
// The pixel count reads _width and _height, which must stay declared before _pixels.
Texture::Texture(const int width, const int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height),
              Math::Rgba8{255, 255, 255, 255}) {}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    std::string why;
    if (!Platform::Files::Read(file, bytes, why)) {
        error = file.string() + ": " + why;
        return nullptr;
    }
    const auto* encoded = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());  // the read limit keeps it in range
    int width = 0, height = 0, channels = 0;
    // The header's size is checked before any pixel memory is asked for.
    if (stbi_info_from_memory(encoded, length, &width, &height, &channels) &&
        (width > kMaxSide || height > kMaxSide)) {
        error = file.string() + ": " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than " + std::to_string(kMaxSide) + " on a side";
        return nullptr;
    }
    // The final 4 forces RGBA output whatever the file holds; `channels` still reports the file's
    // own count and must not be used as the stride.
    stbi_uc* data = stbi_load_from_memory(encoded, length, &width, &height, &channels, 4);
    if (!data) {
        error =
            file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(width, height);
    texture->name = file.stem().string();
    // Files store the top row first; our row 0 is the bottom one.
    for (int y = 0; y < height; ++y) {
        // With a height of 3, y = 0 copies file row 2 and y = 2 copies file row 0.
        const stbi_uc* row = data + static_cast<size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = row + x * 4;
            texture->_pixels[static_cast<size_t>(x + y * width)] = {p[0], p[1], p[2], p[3]};
        }
    }
    stbi_image_free(data);
    texture->Apply();
    return texture;
}

const std::shared_ptr<const Texture>& Texture::White() {
    // Built once, on the first call, and kept until the process ends, so the returned reference
    // stays valid.
    static const std::shared_ptr<const Texture> white = [] {
        auto texture = std::make_shared<Texture>(1, 1);
        texture->name = "White";
        texture->Apply();
        return std::shared_ptr<const Texture>(std::move(texture));
    }();
    return white;
}

Math::Rgba8 Texture::GetPixel32(const int x, const int y) const {
    // On a texture 4 wide, x = -1 reads column 0 and x = 9 reads column 3.
    const int cx = std::clamp(x, 0, _width - 1), cy = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<size_t>(cx + cy * _width)];
}

void Texture::SetPixel32(const int x, const int y, const Math::Rgba8& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<size_t>(x + y * _width)] = color;
}

void Texture::GetPixels(std::vector<Math::Color>& out) const {
    out.resize(_pixels.size());
    std::transform(_pixels.begin(), _pixels.end(), out.begin(), Math::ToColor);
}

bool Texture::SetPixels32(const std::span<const Math::Rgba8> pixels) {
    // Only the total is compared, not the shape: 2 x 8 pixels would pass for a 4 x 4 texture.
    if (pixels.size() != _pixels.size()) return false;
    std::copy(pixels.begin(), pixels.end(), _pixels.begin());
    return true;
}

bool Texture::SetPixels(const std::span<const Math::Color> pixels) {
    if (pixels.size() != _pixels.size()) return false;
    std::transform(pixels.begin(), pixels.end(), _pixels.begin(), Math::ToRgba8);
    return true;
}

void Texture::Apply() {
    // Repeated calls count even when no pixel changed. The total is atomic because all textures
    // share it; these two are plain, so one texture must not be applied from two threads at once.
    ++_applyCount;
    ++_appliedVersion;
    ++totalApplies;
}

long long Texture::TotalApplyCount() {
    return totalApplies.load();
}

}  // namespace Engine::Rendering
