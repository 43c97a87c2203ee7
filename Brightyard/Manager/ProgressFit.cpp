/*
 * Decides whether a loaded record can be put into the yard of the level being played, without
 * changing either. Check compares the level first and then runs one function per part of the yard,
 * each returning the first field that does not fit with its reason, or nothing. Checks of a
 * machine or job the scene lacks are passed over. GameManager::TakeStartRecord calls this before
 * the record is applied, and the yard must still be untouched then, because the limits are read
 * from its live objects.
 */
#include "Brightyard/Manager/ProgressFit.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "Brightyard/Data/ProducerData.h"
#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/PaintingObject.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"
#include "Brightyard/Gameplay/Producers/PaintProducer.h"
#include "Brightyard/Gameplay/Producers/WaterProducer.h"
#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Manager/YardSetUp.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Texture.h"

namespace Brightyard::Manager {

namespace {

using Misfit = ProgressFit::Misfit;
using Models::SaveData;
using Result = std::optional<Misfit>;

// How far a saved leaf may lie outside its lawn's volume: a leaf in flight to the blower is
// saved where it flies, up to the throw's reach beyond the player standing on the lawn.
constexpr float kLeafReach = 8.0f;

// Both sides are widened before the multiplication, so a large picture cannot overflow int. No
// texture counts as 0 pixels, which only an empty saved picture matches.
size_t PixelsOf(const std::shared_ptr<Engine::Rendering::Texture>& texture) {
    return texture ? static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height())
                   : 0;
}

// The sizes must be equal, not just small enough: a 128 by 128 picture needs exactly 16384 saved
// colours, and 16383 are refused.
Result Pictured(const std::string& field, const size_t saved, const size_t pixels) {
    if (saved == pixels) return std::nullopt;
    return Misfit{field,
                  std::to_string(saved) + " pixels for a picture of " + std::to_string(pixels)};
}

// A full stack fits: 10 items pass for a room of 10, and 11 do not.
Result AtMost(const std::string& field, const size_t saved, const size_t room, const char* what) {
    if (saved <= room) return std::nullopt;
    return Misfit{field, fmt::format("{} items on a {} of room for {}", saved, what, room)};
}

// Here count is the fixed total, unlike in FitsSite: 5 delivered of 5 pass as a finished delivery,
// 6 of 5 do not. A missing requirement passes.
Result Delivered(const std::string& field, const Models::ItemRequirement* requirement) {
    if (!requirement || requirement->completed <= requirement->count) return std::nullopt;
    return Misfit{field, fmt::format("{} delivered of {} asked for", requirement->completed,
                                     requirement->count)};
}

// A build area's requirement counts down what is still to take as it takes, and counts up
// what has landed: together they never pass what the yard's area asks for.
Result FitsSite(const std::string& field, const Engine::Core::Ref<Gameplay::BuildArea>& area,
                const bool built, const SaveData::Requirements& requirements) {
    // Once the area is built its requirements no longer matter, so whatever the record holds for
    // them is ignored.
    if (built || !requirements || !area) return std::nullopt;
    const auto& asked = area->itemRequirements;
    // Entries are paired by index below, so lists of different lengths cannot be compared.
    if (requirements->size() != asked.size())
        return Misfit{field, fmt::format("{} requirements for a site of {}", requirements->size(),
                                         asked.size())};
    for (size_t i = 0; i < asked.size(); ++i) {
        const Models::ItemRequirement* saved = (*requirements)[i].get();
        const Models::ItemRequirement* yard = asked[i].get();
        // With either side empty there is nothing to compare, and the pair is passed over.
        if (!saved || !yard) continue;
        // For a site asking for 10, a record with 6 still to take and 3 delivered adds up to 9 and
        // passes, the missing one having been taken but not yet landed. With 7 and 4 the sum is
        // 11, more than the site ever asked for, and the record is refused.
        if (saved->type != yard->type || saved->count + saved->completed > yard->count)
            return Misfit{fmt::format("{}[{}]", field, i),
                          fmt::format("{} still asked for and {} delivered where the site asks "
                                      "for {} of kind {}",
                                      saved->count, saved->completed, yard->count,
                                      static_cast<int>(yard->type))};
    }
    return std::nullopt;
}

// The most a producer's stack holds at any of its levels.
template <class Machine>
size_t RoomOf(const Engine::Core::Ref<Machine>& producer,
              std::int32_t Data::ProducerData::ProducerLevelData::*limit) {
    // A room of 0 would make AtMost refuse any saved item, so callers test the producer and its
    // data themselves before they ask.
    if (!producer || !producer->data) return 0;
    // Starting from 0 keeps a negative limit from becoming a huge size_t. Limits of 4, 6 and 8
    // give 8, whatever level the producer has reached, so a stack is not refused for the level it
    // was filled at.
    std::int32_t room = 0;
    for (const auto& level : producer->data->levelDatas)
        room = std::max(room, level.*limit);
    return static_cast<size_t>(room);
}

// The name is the common start of the record's field names: "waterProducer" becomes
// "waterProducerInput" or "waterProducerOutput" in the report. The input is judged first, and a
// stack the record does not hold passes.
template <class Machine>
Result FitsMachine(const Engine::Core::Ref<Machine>& producer, const std::string& name,
                   const SaveData::Items& input, const SaveData::Items& output) {
    using Level = Data::ProducerData::ProducerLevelData;
    if (!producer || !producer->data) return std::nullopt;
    if (input) {
        if (Result misfit = AtMost(name + "Input", input->size(),
                                   RoomOf(producer, &Level::inputLimit), "machine input"))
            return misfit;
    }
    if (!output) return std::nullopt;
    return AtMost(name + "Output", output->size(), RoomOf(producer, &Level::outputLimit),
                  "machine output");
}

Result FitsStacks(const SaveData& data, const GameManager& manager) {
    if (data.inventory && manager.player) {
        if (Result misfit =
                AtMost("inventory", data.inventory->size(),
                       static_cast<size_t>(Gameplay::Player::kInventoryLimit), "player's back"))
            return misfit;
    }
    // Items only ever leave the starting stack.
    if (data.startingStackArea) {
        // The limit is the number of batteries this level starts with, so it depends on the level
        // table and not on a fixed capacity.
        if (Result misfit = AtMost("startingStackArea", data.startingStackArea->size(),
                                   static_cast<size_t>(YardSetUp::FreshBatteries(manager.Level())),
                                   "starting stack"))
            return misfit;
    }
    // Only an output stack is checked for this producer, so it does not go through FitsMachine and
    // repeats its test for the producer and its data.
    if (data.batteryProducerOutput && manager.batteryProducer && manager.batteryProducer->data) {
        using Level = Data::ProducerData::ProducerLevelData;
        if (Result misfit =
                AtMost("batteryProducerOutput", data.batteryProducerOutput->size(),
                       RoomOf(manager.batteryProducer, &Level::outputLimit), "machine output"))
            return misfit;
    }
    if (Result misfit = FitsMachine(manager.waterProducer, "waterProducer", data.waterProducerInput,
                                    data.waterProducerOutput))
        return misfit;
    return FitsMachine(manager.paintProducer, "paintProducer", data.paintProducerInput,
                       data.paintProducerOutput);
}

Result FitsMachines(const SaveData& data, const GameManager& manager) {
    const size_t stations = manager.bicycleSupports.size();
    // Raising a negative count to 0 before the cast matters, because -1 as a size_t would exceed
    // any number of stations. With 3 stations, a count of 3 passes and 4 does not.
    if (static_cast<size_t>(std::max(data.bicycleSupportCount, 0)) > stations)
        return Misfit{"bicycleSupportCount", fmt::format("{} stations built in a yard of {}",
                                                         data.bicycleSupportCount, stations)};
    if (Result misfit = FitsSite("batteryBuildRequirements", manager.batteryBuildArea,
                                 data.isBatteryProducerBuilt, data.batteryBuildRequirements))
        return misfit;
    if (Result misfit = FitsSite("waterBuildRequirements", manager.waterBuildArea,
                                 data.isWaterProducerBuilt, data.waterBuildRequirements))
        return misfit;
    return FitsSite("paintBuildRequirements", manager.paintBuildArea, data.isPaintProducerBuilt,
                    data.paintBuildRequirements);
}

// Tests a box around the lawn's centre, widened by the reach on all three axes, height included.
// With an extent of 5 along x, a leaf 13 units from the centre still passes and one at 13.5 does
// not. A coordinate that is not a number fails the comparison and counts as off the lawn.
bool OnLawn(const Engine::Math::Vector3& point, const Engine::Rendering::Bounds& lawn) {
    const Engine::Math::Vector3 offset = glm::abs(point - lawn.center);
    return glm::all(glm::lessThanEqual(offset, lawn.extents + Engine::Math::Vector3(kLeafReach)));
}

// Only a record that restores the job (it has the station's requirement) is read for it.
Result FitsLeaves(const SaveData& data, const GameManager& manager) {
    const Gameplay::Actions::CleaningLeavesAction* job = manager.cleaningLeavesAction.Get();
    if (!job || !manager.Level().isCleaningLeavesEnabled || !data.leafBlowerRequirement)
        return std::nullopt;
    if (Result misfit = Delivered("leafBlowerRequirement", data.leafBlowerRequirement.get()))
        return misfit;
    const int leaves = job->leafCount;
    const int collected = data.leafBlowerCompleted;
    if (collected > leaves)
        return Misfit{"leafBlowerCompleted",
                      fmt::format("{} collected of a lawn of {} leaves", collected, leaves)};
    // A missing list counts as no leaves left, which passes only when all have been collected. On
    // a lawn of 100, 60 saved and 45 collected pass, with 5 in flight counted twice; 60 and 30 do
    // not, since 10 leaves are unaccounted for and the job could not be finished.
    const size_t saved = data.leavesPosition ? data.leavesPosition->size() : 0;
    // A leaf in flight is counted as collected and still saved; one missing can never be.
    if (static_cast<int>(saved) + collected < leaves || static_cast<int>(saved) > leaves)
        return Misfit{"leavesPosition", fmt::format("{} leaves on the lawn with {} of {} collected",
                                                    saved, collected, leaves)};
    const auto* lawn = job->GetObject().FindComponent<Engine::Physics::Collider>();
    // Without a collider on the job's own object there is no volume to measure against, so the
    // positions go unchecked.
    if (!lawn || !data.leavesPosition) return std::nullopt;
    const Engine::Rendering::Bounds bounds = lawn->GetBounds();
    for (size_t i = 0; i < data.leavesPosition->size(); ++i) {
        const Engine::Math::Vector3& leaf = (*data.leavesPosition)[i];
        // One stray leaf is enough to refuse the whole record.
        if (!OnLawn(leaf, bounds))
            return Misfit{fmt::format("leavesPosition[{}]", i),
                          fmt::format("({}, {}, {}) is off the lawn", leaf.x, leaf.y, leaf.z)};
    }
    return std::nullopt;
}

Result FitsCars(const SaveData& data, const GameManager& manager) {
    const auto* job = manager.washingCarsAction.Get();
    if (!job || !manager.Level().isWashingCarsEnabled || !data.washingCarsRequirement)
        return std::nullopt;
    if (Result misfit = Delivered("washingCarsRequirement", data.washingCarsRequirement.get()))
        return misfit;
    const int cars = manager.Level().washingCarCount;
    const size_t saved = data.washingCarsSaveDatas ? data.washingCarsSaveDatas->size() : 0;
    // Washed cars are saved too, so the number must match exactly: a level of 3 cars with 1 washed
    // still needs 3 entries. A missing list counts as 0.
    if (static_cast<int>(saved) != cars)
        return Misfit{"washingCarsSaveDatas", fmt::format("{} cars on a level of {}", saved, cars)};
    if (data.washingCarsCompleted > cars)
        return Misfit{"washingCarsCompleted", fmt::format("{} cars washed on a level of {}",
                                                          data.washingCarsCompleted, cars)};
    // One size serves for all the cars, so it is asked for once, before the loop.
    const size_t pixels = job->CarPicturePixels();
    // The list is only dereferenced inside the loop, which does not run when it is missing,
    // because saved is then 0.
    for (size_t i = 0; i < saved; ++i) {
        if (Result misfit = Pictured(fmt::format("washingCarsSaveDatas[{}].textureColors", i),
                                     (*data.washingCarsSaveDatas)[i].textureColors.size(), pixels))
            return misfit;
    }
    return std::nullopt;
}

Result FitsWall(const SaveData& data, const GameManager& manager) {
    const auto* job = manager.paintingWallAction.Get();
    // Unlike the leaves and the cars, the wall is checked even when the record has no requirement
    // for it, so its colours are still compared below.
    if (!job || !manager.Level().isWallPaintingEnabled) return std::nullopt;
    if (Result misfit = Delivered("paintingWallRequirement", data.paintingWallRequirement.get()))
        return misfit;
    const Gameplay::PaintingObject* wall = job->paintingObject.Get();
    if (!data.paintingWallColors || !wall) return std::nullopt;
    // The saved colours are measured against the texture the wall has now, so a wall without one
    // accepts only an empty list.
    return Pictured("paintingWallColors", data.paintingWallColors->size(),
                    PixelsOf(wall->CurrentTexture()));
}

}  // namespace

std::optional<Misfit> ProgressFit::Check(const SaveData& data, const GameManager& manager) {
    // A record of no level was written before records named theirs: it is today's.
    if (data.level != 0 && data.level != manager.CurrentLevel())
        return Misfit{"level", fmt::format("a record of level {} where level {} is played",
                                           data.level, manager.CurrentLevel())};
    // The level comes before these because several of them measure against the current level's
    // entry, which would be the wrong yardstick for another level's record. The first misfit ends
    // the search. A further check only needs the same signature and a place in this list.
    for (const auto check : {FitsMachines, FitsStacks, FitsLeaves, FitsCars, FitsWall}) {
        if (Result misfit = check(data, manager)) return misfit;
    }
    return std::nullopt;
}

}  // namespace Brightyard::Manager
