#pragma once
// A job's tool station: where the player delivers the job's fuel and where the tool rests while
// nobody carries it. While the player stands still in its volume, and the machine making the
// fuel is built, it takes one fuel item every ItemStackWaitTime until a round's count has left
// the player; each item jumps onto the station and goes back to the pool on landing. The landing
// of the round's last item starts the round (the job's CurrentRound rises, the tile hides, the
// player's fuel gauge fills). The job empties the station with Clear when it has spent the round.
// Invariant within a round: completed <= busy items <= count.
#include <cstdint>
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Core {
class Object;
class Transform;
}  // namespace Engine::Core
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Brightyard::Models {
struct ItemRequirement;
}
namespace Brightyard::Gameplay::Areas {
class StackArea;
}
namespace Brightyard::Gameplay::UI {
class UIStackInspector;
}

namespace Brightyard::Gameplay::Base {

class IdleAction;

class IdleActionItem : public Engine::Core::Component {
public:
    // After the game manager's start step, which may hand the station a restored requirement.
    static constexpr int HookOrder = 0;
    // Items a round may ask for; a scene asking for none or more does not load.
    static constexpr std::int32_t kMaxRoundItems = 50;

    Engine::Core::Ref<UI::UIStackInspector> uiStackInspector;
    // type: the fuel; count: items per round; completed: items landed in this round. Shared with
    // the tile and the progress file; a restore replaces it before the station starts.
    std::shared_ptr<Models::ItemRequirement> itemRequirement;
    Engine::Core::Ref<Engine::Core::Transform> carryItemTransform;
    // Set by the owning job's creation step.
    Engine::Core::Ref<IdleAction> parentIdleAction;

    // A full round has landed.
    bool IsReady() const;
    // Would take fuel from this stack were its carrier standing still in the volume: the job is
    // unfinished, the machine making the fuel is built, the stack holds some and the round has
    // room.
    bool CanTakeFrom(const Areas::StackArea& inventory) const;
    // The fuel gauge: the player's ring, 1 a full round.
    void SetItemProgress(float progress);
    // Empties the station; the tile shows again unless the job is finished.
    void Clear();

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerInside(Engine::Physics::Collider& other) override;
    // One physics step of `other` standing in the volume.
    void Stay(Engine::Core::Object& other);

    int BusyItemCount() const { return _busyItemCount; }
    float Time() const { return _time; }

    static void Declare(Engine::Data::TypeDeclaration<IdleActionItem>& type);

private:
    bool IsFinished() const;
    bool IsFuelMachineBuilt() const;
    bool TakeItem(Areas::StackArea& inventory);
    void OnItemLanded(Engine::Core::Object& item);
    void ShowInspector(bool shown) const;
    void RefreshTile(bool pulse) const;

    float _time = 0.0f;
    std::int32_t _busyItemCount = 0;
};

}  // namespace Brightyard::Gameplay::Base
