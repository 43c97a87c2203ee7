#pragma once
// An item in the yard: a pooled object whose Item names its kind. Items are never created or
// destroyed in play; Create hands one out from the kind's pool. The three statics reject a
// value that is not a kind with std::out_of_range naming "itemType" before doing anything.
#include <memory>

#include "Brightyard/Definitions/ItemType.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Object;
class Transform;
}  // namespace Engine::Core
namespace Engine::Rendering {
struct Sprite;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay {

class Item : public Engine::Core::Component {
public:
    // Set on each pool's template, never changed by code.
    Definitions::ItemType type = Definitions::ItemType::Battery;

    // Spawns from the kind's pool at `position`, identity rotation, under `parent` (none: the
    // pooler). Null when the kind has no pool.
    static Engine::Core::Object* Create(Definitions::ItemType itemType,
                                        const Engine::Math::Vector3& position,
                                        Engine::Core::Transform* parent = nullptr);
    // The kind's icon and colour from the game manager's game data.
    static std::shared_ptr<const Engine::Rendering::Sprite> GetIcon(Definitions::ItemType itemType);
    // RGBA, float channels 0..1, as the game data holds it.
    static Engine::Math::Vector4 GetColor(Definitions::ItemType itemType);

    // The landing pop. A stack starts it when the item lands on it; each AdvancePop moves it on
    // by `deltaTime` and gives the factor on the stack's scale: up to `scale` half-way and
    // exactly 1 once `duration` has passed, when the pop is over.
    void StartPop() { _popTime = 0.0f; }
    bool IsPopping() const { return _popTime >= 0.0f; }
    float AdvancePop(float deltaTime, float duration, float scale);
    // The factor `time` seconds into a pop; 1 outside it.
    static float PopFactor(float time, float duration, float scale);

    static void Declare(Engine::Data::TypeDeclaration<Item>& type);

private:
    float _popTime = -1.0f;  // seconds since the landing; negative when not popping
};

}  // namespace Brightyard::Gameplay
