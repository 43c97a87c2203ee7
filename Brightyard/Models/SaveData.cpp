/*
 * Describes the progress record to the data layer and builds a ready-made one for debugging.
 * Declare names the fields, puts ranges on bounded numbers and adds size checks for the lists, so
 * a damaged record can be told from a real one, with a reason. AtMost makes those size checks, and
 * Repeat fills the preset's item lists. The round and leaf limits are taken from the action
 * classes, so changing them there also changes which saved records fit.
 */
#include "Brightyard/Models/SaveData.h"

#include <string>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Base/IdleAction.h"
#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Models {

namespace {

using Definitions::ItemType;
using Gameplay::Actions::CleaningLeavesAction;
using Gameplay::Base::IdleAction;

// Leaves lie in the yard; a position farther out is damage, not play.
constexpr double kMaxCoordinate = 10000.0;

// Makes a size check for one list member. The field pointer and the limit are captured by value
// because the returned function is handed to the declaration and runs after this call has ended.
template <class List>
auto AtMost(List SaveData::*field, const size_t limit) {
    return [field, limit](const SaveData& self, std::string& why) {
        const auto& list = self.*field;
        // An unset list passes, and so does one of exactly limit entries. With a limit of 3, sizes
        // 0 to 3 pass, while 4 fails with "4 entries, more than the 3 a saved yard can hold". The
        // reason is written only on failure.
        if (!list || list->size() <= limit) return true;
        why = std::to_string(list->size()) + " entries, more than the " + std::to_string(limit) +
              " a saved yard can hold";
        return false;
    };
}

// The count must not be negative: the cast to size_t would turn -1 into an enormous length.
std::vector<ItemType> Repeat(const ItemType type, const int count) {
    return std::vector<ItemType>(static_cast<size_t>(count), type);
}

}  // namespace

// Starts from a default record and sets only the supports, the producers and their stock; the
// level, the inventory and the job progress keep their defaults. The stock follows the production
// chain: batteries go into water, and water goes into paint.
SaveData SaveData::DebugPreset() {
    SaveData data;
    data.bicycleSupportCount = 4;
    data.isBatteryProducerBuilt = true;
    data.batteryProducerOutput = Repeat(ItemType::Battery, 5);
    data.isWaterProducerBuilt = true;
    data.waterProducerInput = Repeat(ItemType::Battery, 5);
    data.waterProducerOutput = Repeat(ItemType::Water, 6);
    data.isPaintProducerBuilt = true;
    data.paintProducerInput = Repeat(ItemType::Water, 5);
    data.paintProducerOutput = Repeat(ItemType::Paint, 7);
    return data;
}

// Range belongs to the field named just before it, so a new field must not be slipped between the
// two. For leavesPosition it bounds the coordinates, -10000 to 10000, not the number of leaves;
// list lengths are covered by the Check entries at the end. A new list therefore needs its own
// Check as well as its Field.
void SaveData::Declare(Engine::Data::TypeDeclaration<SaveData>& type) {
    type.Field("level", &SaveData::level)
        .Field("bicycleSupportCount", &SaveData::bicycleSupportCount)
        .Range(0, kMaxSupports)
        .Field("startingStackArea", &SaveData::startingStackArea)
        .Field("inventory", &SaveData::inventory)
        .Field("isBatteryProducerBuilt", &SaveData::isBatteryProducerBuilt)
        .Field("batteryBuildRequirements", &SaveData::batteryBuildRequirements)
        .Field("batteryProducerOutput", &SaveData::batteryProducerOutput)
        .Field("isWaterProducerBuilt", &SaveData::isWaterProducerBuilt)
        .Field("waterBuildRequirements", &SaveData::waterBuildRequirements)
        .Field("waterProducerInput", &SaveData::waterProducerInput)
        .Field("waterProducerOutput", &SaveData::waterProducerOutput)
        .Field("isPaintProducerBuilt", &SaveData::isPaintProducerBuilt)
        .Field("paintBuildRequirements", &SaveData::paintBuildRequirements)
        .Field("paintProducerInput", &SaveData::paintProducerInput)
        .Field("paintProducerOutput", &SaveData::paintProducerOutput)
        .Field("leavesPosition", &SaveData::leavesPosition)
        .Range(-kMaxCoordinate, kMaxCoordinate)
        .Field("leafBlowerRequirement", &SaveData::leafBlowerRequirement)
        .Field("leafBlowerRound", &SaveData::leafBlowerRound)
        .Range(0, IdleAction::kMaxRounds)
        .Field("leafBlowerCompleted", &SaveData::leafBlowerCompleted)
        .Range(0, CleaningLeavesAction::kMaxLeaves)
        .Field("washingCarsSaveDatas", &SaveData::washingCarsSaveDatas)
        .Field("washingCarsRequirement", &SaveData::washingCarsRequirement)
        .Field("washingCarsRound", &SaveData::washingCarsRound)
        .Range(0, IdleAction::kMaxRounds)
        .Field("washingCarsCompleted", &SaveData::washingCarsCompleted)
        .Range(0, CleaningLeavesAction::kMaxLeaves)
        .Field("paintingWallColors", &SaveData::paintingWallColors)
        .Field("paintingWallProgress", &SaveData::paintingWallProgress)
        .Range(0, 1)
        .Field("paintingWallRequirement", &SaveData::paintingWallRequirement)
        .Field("paintingWallRound", &SaveData::paintingWallRound)
        .Range(0, IdleAction::kMaxRounds)
        .Field("paintingWallCompleted", &SaveData::paintingWallCompleted)
        .Range(0, 1)
        .Check("startingStackArea", AtMost(&SaveData::startingStackArea, kMaxItems))
        .Check("inventory", AtMost(&SaveData::inventory, kMaxItems))
        .Check("batteryBuildRequirements", AtMost(&SaveData::batteryBuildRequirements, kMaxItems))
        .Check("batteryProducerOutput", AtMost(&SaveData::batteryProducerOutput, kMaxItems))
        .Check("waterBuildRequirements", AtMost(&SaveData::waterBuildRequirements, kMaxItems))
        .Check("waterProducerInput", AtMost(&SaveData::waterProducerInput, kMaxItems))
        .Check("waterProducerOutput", AtMost(&SaveData::waterProducerOutput, kMaxItems))
        .Check("paintBuildRequirements", AtMost(&SaveData::paintBuildRequirements, kMaxItems))
        .Check("paintProducerInput", AtMost(&SaveData::paintProducerInput, kMaxItems))
        .Check("paintProducerOutput", AtMost(&SaveData::paintProducerOutput, kMaxItems))
        .Check("leavesPosition", AtMost(&SaveData::leavesPosition,
                                        static_cast<size_t>(CleaningLeavesAction::kMaxLeaves)))
        .Check("washingCarsSaveDatas", AtMost(&SaveData::washingCarsSaveDatas, kMaxItems))
        .Check("paintingWallColors",
               AtMost(&SaveData::paintingWallColors, WashingCarSaveData::kMaxPixels));
}

}  // namespace Brightyard::Models
