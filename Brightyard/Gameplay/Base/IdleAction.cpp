/*
 * Switches a job's tool between its station and the player's hand and blends its local pose after
 * each switch. Trigger contacts reach Stay, which runs the job's WorkStep and then CarryingTest;
 * that test and Leave both act through SetIsCarryingItem, which updates the ring, the animator and
 * the tool's parent. SmoothTool moves nothing between parents: it reads the same _isCarryingItem
 * to choose which pose to approach. OnCreate has to run first, since it records the rest pose and
 * gives the station its link back to the job.
 */
#include "Brightyard/Gameplay/Base/IdleAction.h"

#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/UI/CircleProgress.h"
#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::Gameplay::Base {

using Engine::Core::Transform;
using Engine::Math::Scalar;
using Engine::Math::Vector3;

namespace {

// At 60 frames a second a frame closes 6/60, a tenth, of the remaining gap; frames of 1/6 s or
// longer close it entirely.
constexpr float kToolBlend = 6.0f;  // per second

constexpr std::uint32_t PoseParameter(const Definitions::CarryItemType pose) {
    return Engine::Animation::Animator::StringToHash(Definitions::AnimationParameter(pose));
}

}  // namespace

// Null while there is no manager or it has no player, so callers test the result.
Player* IdleAction::ManagerPlayer() {
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    return manager ? manager->player.Get() : nullptr;
}

void IdleAction::OnCreate() {
    IdleActionItem* station = actionItem.Get();
    if (!station) {
        Engine::Platform::Log::Error("{}: the job has no actionItem", GetObject().Path());
        return;
    }
    // Until this link is set the station counts as finished and takes no fuel.
    station->parentIdleAction = this;
    // Read while the tool still rests: taken from the player's hand, these values would make
    // SmoothTool return it to the wrong pose.
    if (const Transform* tool = station->carryItemTransform.Get()) {
        _initialItemPosition = tool->LocalPosition();
        _initialItemRotation = tool->LocalRotation();
        _initialItemScale = tool->LocalScale();
    }
}

void IdleAction::SmoothTool() {
    const IdleActionItem* station = actionItem.Get();
    Transform* tool = station ? station->carryItemTransform.Get() : nullptr;
    if (!tool) return;
    const float dt = Engine::Core::Time::DeltaTime();
    // Clamped so that a long frame lands on the target instead of passing it: 0.25 s gives 1.5,
    // cut to 1.
    const float t = Scalar::Clamp01(dt * kToolBlend);
    const Vector3 position = _isCarryingItem ? playerItemPosition : _initialItemPosition;
    const Engine::Math::Quaternion rotation =
        _isCarryingItem ? Engine::Math::Euler(playerItemRotation) : _initialItemRotation;
    const Vector3 scale = _isCarryingItem ? playerItemScale : _initialItemScale;
    const Vector3 p = tool->LocalPosition();
    tool->SetLocalPosition(p + (position - p) * t);
    tool->SetLocalRotation(Scalar::Lerp(tool->LocalRotation(), rotation, dt * kToolBlend));
    const Vector3 s = tool->LocalScale();
    tool->SetLocalScale(s + (scale - s) * t);
}

// The number rises before the event, so listeners already read the new round.
void IdleAction::StartRound() {
    ++_currentRound;
    onRoundStart.Invoke();
}

void IdleAction::SetIsCarryingItem(const bool carrying) {
    // For such a style a repeated write, such as Leave after the tool was already put back, stops
    // here before any effect. Other styles run everything again except onCarryingChanged.
    if (_style.onlyOnChange && carrying == _isCarryingItem) return;
    // Compared before the store below, which would make the two values equal.
    const bool changed = carrying != _isCarryingItem;
    _isCarryingItem = carrying;
    // The job's hook runs before the event and before the tool changes parent, so both still find
    // the tool where it was.
    OnCarryingSwitched(carrying);
    if (changed) onCarryingChanged.Invoke(carrying);
    IdleActionItem* station = actionItem.Get();
    Player* player = ManagerPlayer();
    if (player) {
        if (UI::CircleProgress* ring = player->progressBar.Get()) {
            // Icon and colour follow this station's fuel because the one ring belongs to the
            // player, not to a job; without a requirement it keeps its last look.
            if (station && station->itemRequirement) {
                const Definitions::ItemType fuel = station->itemRequirement->type;
                ring->SetIconSprite(Item::GetIcon(fuel));
                ring->SetColor(Item::GetColor(fuel));
            }
            ring->SetIsActive(carrying);
        }
        if (Engine::Animation::Animator* animator = player->animator.Get())
            animator->SetBool(PoseParameter(_style.pose), carrying);
    }
    Transform* tool = station ? station->carryItemTransform.Get() : nullptr;
    if (!tool) return;
    // Putting back needs only the station, so it works without a player; taking up needs the
    // player's hand.
    if (!carrying) {
        tool->SetParent(&station->GetTransform(), true);
        return;
    }
    if (!player) return;
    const auto& hand =
        _style.hand == Hand::Left ? player->leftHandTransform : player->rightHandTransform;
    if (Transform* holder = hand.Get()) tool->SetParent(holder, true);
}

void IdleAction::OnTriggerInside(Engine::Physics::Collider& other) {
    Stay(other.GetObject());
}

void IdleAction::OnTriggerEnd(Engine::Physics::Collider& other) {
    Leave(other.GetObject());
}

void IdleAction::Stay(Engine::Core::Object& other) {
    if (!other.HasTag(Player::kTag)) return;
    Player* player = Player::Of(other);
    if (!player) return;
    // Work comes first, so it sees the carrying state of the previous step: the step that picks
    // the tool up does no work with it yet. If the work empties the station or finishes the job,
    // the test puts the tool back in the same step.
    WorkStep(*player);
    CarryingTest();
}

// The station's counts are left alone, so a player who returns to a full station picks the tool up
// again.
void IdleAction::Leave(Engine::Core::Object& other) {
    if (other.HasTag(Player::kTag)) SetIsCarryingItem(false);
}

// Readiness is read once, so a drop for an empty station cannot turn into a pick-up in the same
// call. With the base's IsFinished, a job whose total is still 0 counts as finished (0 >= 0) and
// hands out no tool.
void IdleAction::CarryingTest() {
    const IdleActionItem* station = actionItem.Get();
    const bool ready = station && station->IsReady();
    if (_isCarryingItem && (!ready || IsFinished())) SetIsCarryingItem(false);
    if (_isCarryingItem) return;
    if (ready && !IsFinished()) SetIsCarryingItem(true);
}

// The carry style is not declared here, as each subclass passes it to the constructor.
void IdleAction::Declare(Engine::Data::TypeDeclaration<IdleAction>& type) {
    type.Field("totalRound", &IdleAction::totalRound)
        .Range(1, kMaxRounds)
        .Field("actionItem", &IdleAction::actionItem)
        .Field("playerItemPosition", &IdleAction::playerItemPosition)
        .Field("playerItemRotation", &IdleAction::playerItemRotation)
        .Field("playerItemScale", &IdleAction::playerItemScale)
        .Field("onRoundStart", &IdleAction::onRoundStart)
        .Field("onCarryingChanged", &IdleAction::onCarryingChanged)
        .State("_initialItemPosition", &IdleAction::_initialItemPosition)
        .State("_initialItemRotation", &IdleAction::_initialItemRotation)
        .State("_initialItemScale", &IdleAction::_initialItemScale)
        .State("_isCarryingItem", &IdleAction::_isCarryingItem)
        .State("TotalObjective", &IdleAction::_totalObjective)
        .State("CompletedObjective", &IdleAction::_completedObjective)
        .State("CurrentRound", &IdleAction::_currentRound);
}

}  // namespace Brightyard::Gameplay::Base
