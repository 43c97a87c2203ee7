#pragma once
// The engine's vector, quaternion and matrix types: glm's, under the names game code reads.
// +Y is up, +Z forward, +X right; the world is left-handed (see Transform.h).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::Math {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using IntVector2 = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};  // glm: w first

}  // namespace Engine::Math
