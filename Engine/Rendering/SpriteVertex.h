#pragma once
// The vertex of everything flat the renderer streams each frame: sprites, lines, particles
// and UI graphics. Triangles are listed three vertices at a time.
#include "Engine/Math/Color.h"

namespace Engine::Rendering {

struct SpriteVertex {
    Math::Vector3 position{0.0f};
    Math::Vector2 uv{0.0f};
    Math::Color color = Math::Colors::White;
};

}  // namespace Engine::Rendering
