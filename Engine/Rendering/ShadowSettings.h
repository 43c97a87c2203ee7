#pragma once
// How the sun's shadow is made, as data (assets/config/shadows.json): the map's size, the
// biases that keep surfaces from shadowing themselves, how soft the edges are, how dark the
// shade is, and how far the map reaches. The renderer reads the file when it starts; a file
// that is missing or wrong leaves these defaults, with one error line naming it.
#include <string>

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

struct ShadowSettings {
    static void Declare(Data::TypeDeclaration<ShadowSettings>& type);
    // The renderer's defaults' file.
    static constexpr const char* kFile = "config/shadows.json";

    bool enabled = true;
    int mapSize = 1024;  // texels a side
    // Depth, in world units, a receiver is moved towards the light before it is compared.
    float depthBias = 0.05f;
    // World units a receiver is moved along its normal first: grazing faces need more.
    float normalOffset = 0.04f;
    // 0: one filtered tap (an edge a texel wide); more: four taps this many texels apart, a
    // wider edge at four times the sampling (fixed when the renderer starts).
    float softness = 0.0f;
    // Share of the sun's light a full shadow takes away (the ambient light stays).
    float strength = 0.75f;
    // The map covers what the camera sees up to this far from it, the ground to this height.
    float distance = 45.0f;
    float receiverHeight = 3.0f;
    // World units towards the sun in which objects out of view still cast into it.
    float casterReach = 25.0f;

    // The settings in `path`; the defaults, and false with the reason in `error`, when the
    // file cannot be used.
    static bool Load(const std::string& path, ShadowSettings& out, std::string& error);
};

}  // namespace Engine::Rendering
