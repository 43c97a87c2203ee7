#pragma once
// Turns water into paint. The water taken from the input stack runs the input belt path into
// the mixer during the first half of the item and goes back to the pool when its ride ends
// (left lying there, consumed water would stay on show and the pool would hand out copies
// still in use); a paint item then runs the output belt path and, when the item's time is up,
// goes onto the output stack wherever it has got to. The mixer turns while paint is
// made. Its build area takes nothing until the battery producer has been built.
#include <cstdint>
#include <vector>

#include "Brightyard/Gameplay/Producers/Converter.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Transform;
}

namespace Brightyard::Gameplay {
class Item;
}

namespace Brightyard::Gameplay::Producers {

class PaintProducer : public Converter {
public:
    // Each belt ride lasts this fraction of the item's duration.
    static constexpr float BeltTime = 0.5f;
    static constexpr int PathResolution = 10;

    // Rotations are world Euler degrees; scales and paths are local to the producer.
    Engine::Math::Vector3 waterRotation{0.0f};
    Engine::Math::Vector3 waterScale{1.0f};
    std::vector<Engine::Math::Vector3> inputBantPath;  // at least one point
    Engine::Math::Vector3 paintRotation{0.0f};
    Engine::Math::Vector3 paintScale{1.0f};
    std::vector<Engine::Math::Vector3> outputBantPath;  // at least one point
    float _mixerSpeed = 0.0f;                           // degrees per second
    Engine::Core::Ref<Engine::Core::Transform> _mixerTransform;

    void OnCreate() override;

    void OnBuild(bool buildedInGame) override;

    // The paint item on the output belt; null before the input ride ends and once handed over.
    Item* PaintItem() const { return _paintItem.Get(); }

    static void Declare(Engine::Data::TypeDeclaration<PaintProducer>& type);

protected:
    Definitions::ItemType InputType() const override { return Definitions::ItemType::Water; }
    void OnItemStartProducing() override;
    void OnItemProducing(float produceTime) override;
    void OnItemProduced() override;

private:
    // The input ride is over: the paint item starts down the output belt.
    void PaintStep();
    // Local start of a belt path: its first point, or the producer's own origin without one.
    static Engine::Math::Vector3 PathStart(const std::vector<Engine::Math::Vector3>& path);

    Engine::Core::Ref<Item> _paintItem;
};

}  // namespace Brightyard::Gameplay::Producers
