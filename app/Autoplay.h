#pragma once
// The --autoplay bot: plays the yard through the pointer alone, as one finger would. It reads
// the game state to decide, then presses, drags and lifts the pointer: held and dragged to
// walk towards its goal (round the machines, by the navigation mesh's path), lifted to stand
// on it until the area there has done what it can.
// Goals, first that applies: work a job whose station is full (walk the blower over the leaves,
// wash along the nearest dirty car, spray along the wall), fuel a job's station with what is
// carried, deliver to a build area that takes something carried, feed a built machine's input
// with the kind it takes, collect a useful kind from the nearest stack that has some, else wait
// at the battery output. Once the level is completed it lets go and waits for the next one.
// Deterministic and allocation-free.
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Object;
}
namespace Brightyard::Manager {
class GameManager;
}
namespace Brightyard::Gameplay {
class BuildArea;
}
namespace Brightyard::Gameplay::Areas {
class StackArea;
}
namespace Brightyard::Gameplay::Actions {
class CleaningLeavesAction;
}
namespace Brightyard::Gameplay::Base {
class IdleAction;
class Producer;
}  // namespace Brightyard::Gameplay::Base

namespace Brightyard::App {

class Autoplay {
public:
    enum class Goal { None, Work, Fuel, Build, Feed, Collect, Wait };

    // Closer than this to the goal, the finger lifts (world units).
    static constexpr float kArriveDistance = 0.15f;
    // Standing on a goal, drift up to this far away does not start a new walk.
    static constexpr float kLeaveDistance = 0.6f;
    // Within this distance the drag is shorter than the joystick's full-speed pixel, so the
    // character slows down as it arrives instead of overshooting.
    static constexpr float kSlowDistance = 0.6f;

    // Feeds this frame's pointer events; call after Input::BeginFrame, before the frame runs.
    // At most one pointer edge per frame, so the game sees every press and release.
    void Step();

    Goal CurrentGoal() const { return _target.goal; }
    bool IsHeld() const { return _held; }

private:
    // What the goal is about: the job worked or fuelled, the build area, the machine fed, or
    // the stack collected from (or waited at).
    struct Target {
        Goal goal = Goal::None;
        Engine::Core::Ref<Gameplay::Base::IdleAction> job;
        Engine::Core::Ref<Gameplay::BuildArea> area;
        Engine::Core::Ref<Gameplay::Base::Producer> producer;
        Engine::Core::Ref<Gameplay::Areas::StackArea> stack;
    };

    static Target Choose(const Manager::GameManager& manager,
                         const Gameplay::Areas::StackArea& carried,
                         const Engine::Math::Vector3& from);
    // The goal's area would still act on the player standing there.
    bool StillActs(const Manager::GameManager& manager,
                   const Gameplay::Areas::StackArea& carried) const;
    // Where to stand for the goal; `from` (stand still) when it has no place.
    Engine::Math::Vector3 TargetPosition(const Engine::Math::Vector3& from);
    // Where to walk while working a job: through the nearest leaf, or to and fro beside the
    // nearest dirty car or along the wall.
    Engine::Math::Vector3 WorkPosition(const Gameplay::Base::IdleAction& job,
                                       const Engine::Math::Vector3& from);
    Engine::Math::Vector3 LeafPosition(const Gameplay::Actions::CleaningLeavesAction& leaves,
                                       const Engine::Math::Vector3& from);
    Engine::Math::Vector3 Approach(const Engine::Core::Object& leaf,
                                   const Gameplay::Actions::CleaningLeavesAction& leaves,
                                   const Engine::Math::Vector3& mouth,
                                   const Engine::Math::Vector3& from);
    Engine::Math::Vector3 PatrolPosition(const Engine::Math::Vector3& a,
                                         const Engine::Math::Vector3& b,
                                         const Engine::Math::Vector3& from);
    void Steer(const Engine::Math::Vector3& goal, const Engine::Math::Vector3& from);
    static Engine::Math::Vector2 Anchor();
    static float DragPixels();
    void Press();
    void Drag(const Engine::Math::Vector2& offset);
    void Lift();

    Target _target;
    bool _held = false;
    bool _standing = false;
    bool _patrolFar = false;  // heading for the second of two patrol points
    // The leaf job's progress as last seen, and how many frames it has not moved.
    int _leavesCollected = -1;
    int _framesWithoutLeaf = 0;
    // 0: straight at the nearest leaf; from 1, the stuck leaf from the lawn's middle, at the
    // approach's angle, with the run's start point reached or not.
    int _approach = 0;
    bool _staged = false;
    Engine::Core::Ref<Engine::Core::Object> _stuckLeaf;
};

}  // namespace Brightyard::App
