#include "Brightyard/Gameplay/Base/Producer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Brightyard/Data/ProducerData.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::Gameplay::Base {

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](const unsigned char c) { return std::isspace(c) != 0; });
}

// The first level record (1-based) whose duration is not above 0, or 0 when all are.
int FirstLevelWithoutDuration(const Data::ProducerData& data) {
    for (size_t i = 0; i < data.levelDatas.size(); ++i) {
        // Written so that a NaN counts as no duration too.
        if (!(data.levelDatas[i].produceDuration > 0.0f)) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Where a data error points: the asset's file, or "in code" for one built there.
std::string AssetName(const Data::ProducerData& data) {
    const std::string path = Engine::Data::Assets::PathOf(&data);
    return path.empty() ? std::string("data made in code") : path;
}

}  // namespace

void Producer::SetLevel(const std::int32_t level) {
    _level = level;
    // Without a level table the subclass has no limits to apply.
    if (IsDataIncorrect()) return;
    OnLevelChanged(std::clamp(level, 1, static_cast<std::int32_t>(data->levelDatas.size())));
}

// Room on the input and output stacks for the largest limit of any level, so that the stacks
// of a machine built in play, or levelled up, take their items without growing.
void Producer::OnPrepare() {
    if (!data) return;
    std::int32_t input = 0;
    std::int32_t output = 0;
    for (const auto& record : data->levelDatas) {
        input = std::max(input, record.inputLimit);
        output = std::max(output, record.outputLimit);
    }
    if (Areas::StackArea* stack = inputStackArea.Get()) stack->ReserveRoom(input);
    if (Areas::StackArea* stack = outputStackArea.Get()) stack->ReserveRoom(output);
    GetTransform().ReserveChildren(GetTransform().ChildCount() + 2);
}

void Producer::OnCreate() {
    using Engine::Platform::Log;
    // The item in production and the one riding in or out of the machine are its children.
    GetTransform().ReserveChildren(GetTransform().ChildCount() + 2);
    if (!data) {
        Log::Error("Producer data is not set! ({})", GetObject().Path());
    } else if (IsBlank(data->produceItemPoolTag)) {
        Log::Error("Producer data's produce item tag is not set! ({})", AssetName(*data));
    } else if (data->levelDatas.empty()) {
        Log::Error("Producer data's level data need at least 1 level data! ({})", AssetName(*data));
    } else if (const int level = FirstLevelWithoutDuration(*data)) {
        // Every item's progress is divided by it.
        Log::Error(
            "Producer data's level {} has a produce duration of {} s; it must be above 0! "
            "({})",
            level, data->levelDatas[static_cast<size_t>(level - 1)].produceDuration,
            AssetName(*data));
    }
}

void Producer::OnStart() {
    if (IsDataIncorrect()) return;
    SetLevel(1);
    StartProduce();
}

void Producer::OnFrame() {
    if (IsDataIncorrect()) return;
    if (_produceTime > 0.0f) {
        _produceTime -= Engine::Core::Time::DeltaTime();
        OnItemProducing(_produceTime);
        if (_produceTime > 0.0f) return;
        OnItemProduced();
        StartProduce();  // the next item starts in the frame the last one ended
    } else if (CanProduceItem()) {
        StartProduce();
    }
}

float Producer::ProduceDuration() const {
    return LevelData().produceDuration - SupportTime();
}

const Data::ProducerData::ProducerLevelData& Producer::LevelData() const {
    // A level past the table reads its last record rather than memory beyond it.
    const auto last = static_cast<std::int32_t>(data->levelDatas.size()) - 1;
    return data->levelDatas[static_cast<size_t>(std::clamp(_level - 1, 0, last))];
}

bool Producer::IsDataIncorrect() const {
    return !data || IsBlank(data->produceItemPoolTag) || data->levelDatas.empty() ||
           FirstLevelWithoutDuration(*data) != 0;
}

void Producer::StartProduce() {
    const Areas::StackArea* output = outputStackArea.Get();
    if (!output || output->IsFull() || !CanProduceItem()) return;
    const float duration = ProduceDuration();
    if (!(duration > 0.0f)) {
        // Supports that take off the whole duration: refused, like bad data, and said once.
        if (!_durationRefused)
            Engine::Platform::Log::Error(
                "Producer {}: the produce duration at level {} is {} s ({} s less {} s of "
                "supports); it must be above 0, so nothing is produced",
                GetObject().Path(), _level, duration, LevelData().produceDuration, SupportTime());
        _durationRefused = true;
        return;
    }
    _produceTime = duration;
    OnItemStartProducing();
}

void Producer::Declare(Engine::Data::TypeDeclaration<Producer>& type) {
    type.Field("data", &Producer::data)
        .Field("inputStackArea", &Producer::inputStackArea)
        .Field("outputStackArea", &Producer::outputStackArea)
        .State("_level", &Producer::_level)
        .State("_produceTime", &Producer::_produceTime);
}

}  // namespace Brightyard::Gameplay::Base
