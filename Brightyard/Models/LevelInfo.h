#pragma once
// One entry of the level table: which cleaning jobs take part, and the car count.
namespace Brightyard::Models {

struct LevelInfo {
    bool isCleaningLeavesEnabled = false;
    bool isWashingCarsEnabled = false;
    int washingCarCount = 0;
    bool isWallPaintingEnabled = false;
};

}  // namespace Brightyard::Models
