#pragma once
// Writing pictures to PNG files (screenshots, generated textures). Pixels are given with row 0
// at the bottom, as textures and the framebuffer keep them; the file stores the top row first.
#include <filesystem>
#include <span>
#include <string>

#include "Engine/Math/Color.h"

namespace Engine::Rendering {

class ImageFile {
public:
    // False with a reason in `error` when the size does not match or the file cannot be written.
    static bool SavePng(const std::filesystem::path& file, int width, int height,
                        std::span<const Math::Rgba8> pixels, std::string& error);
};

}  // namespace Engine::Rendering
