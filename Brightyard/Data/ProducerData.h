#pragma once
// A producer's configuration asset: the tag of what it makes (only tested for being set) and
// its level table, record k - 1 for level k.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Data {

struct ProducerData {
    struct ProducerLevelData {
        // Seconds an item takes: a level must see its items well within a play session.
        static constexpr double kShortestDuration = 0.1;
        static constexpr double kLongestDuration = 600.0;

        float produceDuration = 0.0f;  // seconds, before support time is taken off
        std::int32_t inputLimit = 0;
        std::int32_t outputLimit = 0;
        std::int32_t supportLimit = 0;
        Engine::Math::Vector4 color{0.0f};  // RGBA; carried, not read by the producers

        static void Declare(Engine::Data::TypeDeclaration<ProducerLevelData>& type);
    };

    std::string produceItemPoolTag;
    std::vector<ProducerLevelData> levelDatas;

    static void Declare(Engine::Data::TypeDeclaration<ProducerData>& type);
};

}  // namespace Brightyard::Data
