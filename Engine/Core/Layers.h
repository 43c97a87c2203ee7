#pragma once
// Named layers 0..31. Objects carry a layer number; queries take a mask of bits. The names
// come from the game's data (the layer table); 0 is "Default" until told otherwise.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine::Core {

class Layers {
public:
    static constexpr int kCount = 32;
    static void SetName(int layer, std::string name);
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
};

}  // namespace Engine::Core
