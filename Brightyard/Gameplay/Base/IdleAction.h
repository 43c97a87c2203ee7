#pragma once
// The base of the cleaning jobs. A job counts its objective in units (leaves, cars, one wall)
// and spends its fuel in rounds: each filling of its tool station starts a round, and while the
// station is full and the player stands in the job's own volume, the player carries the job's
// tool and the job makes progress. The base owns the carrying protocol the three jobs share:
// the tool's rest and carry poses and the glide between them, the switch that hands the tool
// over, and the per-step test that picks it up or puts it down. A job is finished once its
// completed units reach its total; finished is final.
#include <cstdint>

#include "Brightyard/Definitions/CarryItemType.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/Event.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Object;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Brightyard::Gameplay {
class Player;
}

namespace Brightyard::Gameplay::Base {

class IdleActionItem;

class IdleAction : public Engine::Core::Component {
public:
    // A job's rounds of fuel: a scene asking for fewer than one or more than this does not load.
    static constexpr std::int32_t kMaxRounds = 100;

    std::int32_t totalRound = 1;
    Engine::Core::Ref<IdleActionItem> actionItem;
    // The tool's local pose in the player's hand.
    Engine::Math::Vector3 playerItemPosition{0.0f};
    Engine::Math::Vector3 playerItemRotation{0.0f};  // Euler degrees
    Engine::Math::Vector3 playerItemScale{1.0f};
    // A filling of the station began a round.
    Engine::Data::Event<> onRoundStart;
    // The player took up the tool (true: the job works) or put it back (false); raised on
    // changes only.
    Engine::Data::Event<bool> onCarryingChanged;

    virtual bool IsFinished() const { return _completedObjective >= _totalObjective; }
    bool IsCarryingItem() const { return _isCarryingItem; }
    // Hands the tool to the player or puts it back on the station (see CarryStyle).
    void SetIsCarryingItem(bool carrying);

    std::int32_t TotalObjective() const { return _totalObjective; }
    std::int32_t CompletedObjective() const { return _completedObjective; }
    void SetCompletedObjective(const std::int32_t completed) { _completedObjective = completed; }
    std::int32_t CurrentRound() const { return _currentRound; }
    void SetCurrentRound(const std::int32_t round) { _currentRound = round; }
    // The station is full again: the next round, and onRoundStart.
    void StartRound();

    // Jobs that override OnCreate call IdleAction::OnCreate first.
    void OnCreate() override;
    void OnTriggerInside(Engine::Physics::Collider& other) override;
    void OnTriggerEnd(Engine::Physics::Collider& other) override;
    // One physics step of `other` standing in the job's volume: the job's work, then the
    // carrying test.
    void Stay(Engine::Core::Object& other);
    // `other` left the volume: the tool goes back.
    void Leave(Engine::Core::Object& other);

    static void Declare(Engine::Data::TypeDeclaration<IdleAction>& type);

protected:
    enum class Hand { Right, Left };
    // How a job's tool is held.
    struct CarryStyle {
        Hand hand;
        Definitions::CarryItemType pose;  // also the player's animation parameter
        // Writes of the carrying state act only when it changes; without it every write is
        // applied in full.
        bool onlyOnChange;
    };

    explicit IdleAction(CarryStyle style) : _style(style) {}

    // Every frame: the tool glides towards the carry pose or the rest pose.
    void SmoothTool();
    void SetTotalObjective(const std::int32_t total) { _totalObjective = total; }
    // The job's own share of a physics step in its volume, before the carrying test.
    virtual void WorkStep(Player& /*player*/) {}
    // The job's effects of the carrying switch (its jet or stream, the player's turning); runs
    // right after the state is stored.
    virtual void OnCarryingSwitched(bool carrying) = 0;

    // The player the jobs work for: the game manager's.
    static Player* ManagerPlayer();

private:
    void CarryingTest();

    CarryStyle _style;
    Engine::Math::Vector3 _initialItemPosition{0.0f};
    Engine::Math::Quaternion _initialItemRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Math::Vector3 _initialItemScale{1.0f};
    bool _isCarryingItem = false;
    std::int32_t _totalObjective = 0;
    std::int32_t _completedObjective = 0;
    std::int32_t _currentRound = 0;
};

}  // namespace Brightyard::Gameplay::Base
