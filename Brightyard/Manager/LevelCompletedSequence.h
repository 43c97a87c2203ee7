#pragma once
// The closing scene after a completed level, a routine of the game manager: the car drives in
// and stops at its waiting spot, the player and one worker of every built station walk to it
// and vanish into it, the car drives off and "Game" is loaded again, which starts the next
// level. The drive out waits for the drive in to end and for every walker to stand.
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace Brightyard::Gameplay {
class Worker;
}

namespace Brightyard::Manager {

class GameManager;

class LevelCompletedSequence {
public:
    // The pauses: before the car comes, and before the walkers are waited for.
    static constexpr float Wait = 1.0f;
    // How fast the workers walk to the car (units per second).
    static constexpr float WorkerSpeed = 5.0f;

    // Runs on the manager (its routine), so it ends with the manager's scene.
    static Engine::Core::Routine Run(GameManager& manager);
    // The player and every worker walking to the car stand (gone ones count as standing).
    static bool AreWalkersStopped(const GameManager& manager,
                                  const std::vector<Engine::Core::Ref<Gameplay::Worker>>& workers);
    // The next level is the next load of the one scene; nothing of this one may run on.
    static void ReloadGame();
};

}  // namespace Brightyard::Manager
