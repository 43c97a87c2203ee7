#include "Engine/Rendering/ImageFile.h"

#include <algorithm>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Engine::Rendering {

bool ImageFile::SavePng(const std::filesystem::path& file, const int width, const int height,
                        const std::span<const Math::Rgba8> pixels, std::string& error) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        error = "picture size does not match its pixels";
        return false;
    }
    std::vector<Math::Rgba8> topFirst(pixels.size());
    const auto w = static_cast<size_t>(width);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * w), w,
                    topFirst.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * w));
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, topFirst.data(), width * 4)) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace Engine::Rendering
