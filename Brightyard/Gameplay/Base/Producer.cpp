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

void Producer::Awake() {
    using Engine::Platform::Log;
    // The item in production and the one riding in or out of the machine are its children.
    GetTransform().ReserveChildren(GetTransform().ChildCount() + 2);
    if (!data) {
        Log::Error("Producer data is not set! ({})", GetObject().Path());
    } else if (IsBlank(data->produceItemPoolTag)) {
        Log::Error("Producer data's produce item tag is not set! ({})", AssetName(*data));
    } else if (data->levelDatas.empty()) {
        Log::Error("Producer data's level data need at least 1 level data! ({})", AssetName(*data));
    }
}

void Producer::Start() {
    if (IsDataIncorrect()) return;
    SetLevel(1);
    StartProduce();
}

void Producer::Update() {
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
    return !data || IsBlank(data->produceItemPoolTag) || data->levelDatas.empty();
}

void Producer::StartProduce() {
    const Areas::StackArea* output = outputStackArea.Get();
    if (!output || output->IsFull() || !CanProduceItem()) return;
    _produceTime = ProduceDuration();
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
