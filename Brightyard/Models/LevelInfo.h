#pragma once
// One entry of the level table: which cleaning jobs take part, and the car count.
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Models {

struct LevelInfo {
    // A car-washing round lasts cleanTime / (3 - washingCarCount): a third car would leave no
    // round at all, so a table asking for one does not load.
    static constexpr int kMaxWashingCarCount = 2;

    static void Declare(Engine::Data::TypeDeclaration<LevelInfo>& type);

    bool isCleaningLeavesEnabled = false;
    bool isWashingCarsEnabled = false;
    int washingCarCount = 0;
    bool isWallPaintingEnabled = false;
};

}  // namespace Brightyard::Models
