#pragma once
// The player's progress within a level, as "data.json" holds it: keys in declaration order. A
// list or requirement that is unset was not saved (a new record); a saved list may be empty, and
// an empty list is not a missing one. The data of a job or producer the level does without is
// left unset. Counts and sizes carry declared ranges, so a damaged file fails to read.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Brightyard/Definitions/ItemType.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Brightyard/Models/WashingCarSaveData.h"
#include "Engine/Math/Rgba8.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Models {

struct SaveData {
    using Items = std::optional<std::vector<Definitions::ItemType>>;
    using Requirements = std::optional<std::vector<std::shared_ptr<ItemRequirement>>>;

    // Items a saved stack may hold; every stack of the yard holds far fewer.
    static constexpr size_t kMaxItems = 1000;
    static constexpr std::int32_t kMaxSupports = 64;

    // The level the record was saved in; 0 in a record written before records named theirs.
    std::int32_t level = 0;
    std::int32_t bicycleSupportCount = 0;
    Items startingStackArea;
    Items inventory;
    bool isBatteryProducerBuilt = false;
    Requirements batteryBuildRequirements;
    Items batteryProducerOutput;
    bool isWaterProducerBuilt = false;
    Requirements waterBuildRequirements;
    Items waterProducerInput;
    Items waterProducerOutput;
    bool isPaintProducerBuilt = false;
    Requirements paintBuildRequirements;
    Items paintProducerInput;
    Items paintProducerOutput;
    std::optional<std::vector<Engine::Math::Vector3>> leavesPosition;
    std::shared_ptr<ItemRequirement> leafBlowerRequirement;
    std::int32_t leafBlowerRound = 0;
    std::int32_t leafBlowerCompleted = 0;
    std::optional<std::vector<WashingCarSaveData>> washingCarsSaveDatas;
    std::shared_ptr<ItemRequirement> washingCarsRequirement;
    std::int32_t washingCarsRound = 0;
    std::int32_t washingCarsCompleted = 0;
    // Row after row from the bottom row, as the wall's pixels are read and written back.
    std::optional<std::vector<Engine::Math::Rgba8>> paintingWallColors;
    float paintingWallProgress = 0.0f;
    std::shared_ptr<ItemRequirement> paintingWallRequirement;
    std::int32_t paintingWallRound = 0;
    std::int32_t paintingWallCompleted = 0;

    // The record of debug mode: every machine built, four supports and stocked stacks.
    static SaveData DebugPreset();

    static void Declare(Engine::Data::TypeDeclaration<SaveData>& type);
};

}  // namespace Brightyard::Models
