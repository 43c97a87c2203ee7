#pragma once
// The shared cycle of the machines that make one item at a time: while the output stack is not
// full and the subclass agrees, an item starts with the level's duration less the support
// time, advances every frame and is handed over when its time runs out, and the next starts in
// that same frame. Idle, the producer asks CanProduceItem every frame. Bad configuration is
// logged once at creation and leaves the producer idle for good; so does a duration that the
// supports bring to 0 or below (logged once, when an item would start).
#include <cstdint>
#include <memory>

#include "Brightyard/Data/ProducerData.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Brightyard::Gameplay::Areas {
class StackArea;
}

namespace Brightyard::Gameplay::Base {

class Producer : public Engine::Core::Component {
public:
    std::shared_ptr<const Data::ProducerData> data;
    Engine::Core::Ref<Areas::StackArea> inputStackArea;  // not used by the battery producer
    Engine::Core::Ref<Areas::StackArea> outputStackArea;

    std::int32_t Level() const { return _level; }
    // Stores the level and tells the subclass, clamped to 1..the number of level records.
    void SetLevel(std::int32_t level);

    // Subclasses that override OnCreate call Producer::OnCreate first.
    void OnPrepare() override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // Time left on the item in production; 0 or less while idle. For tests and the dump.
    float ProduceTime() const { return _produceTime; }

    static void Declare(Engine::Data::TypeDeclaration<Producer>& type);

protected:
    // Whether a new item may start now; asked before each start and every idle frame.
    virtual bool CanProduceItem() = 0;
    // Take the input and/or make the item, start its visuals.
    virtual void OnItemStartProducing() = 0;
    // Every frame of an item; `produceTime` is what is left after this frame (may be <= 0).
    virtual void OnItemProducing(float produceTime) = 0;
    // Put the finished item on the output stack.
    virtual void OnItemProduced() = 0;
    // Apply the stack limits of `newLevel`, already clamped to the table.
    virtual void OnLevelChanged(std::int32_t newLevel) = 0;

    // Seconds taken off every item by supports; none in the base.
    virtual float SupportTime() const { return 0.0f; }
    // The current level's duration less SupportTime, worked out at every read.
    float ProduceDuration() const;
    // The level record of Level (the last one past the end of the table). Valid only while
    // the data is correct, which is whenever a hook runs.
    const Data::ProducerData::ProducerLevelData& LevelData() const;

private:
    // A missing asset, a blank pool tag, an empty level table or a level without a duration.
    bool IsDataIncorrect() const;
    void StartProduce();

    std::int32_t _level = 1;
    float _produceTime = 0.0f;
    bool _durationRefused = false;  // a duration of 0 or less was reported
};

}  // namespace Brightyard::Gameplay::Base
