#pragma once
// The yard built for a level from a progress record: the level's environment, the player's
// and the machines' stacks, the machines built or still asking for what was delivered so far,
// each job restored, started fresh or hidden when the level does without it, and the starting
// batteries when the level starts without saved progress. Runs before the other components
// start, so that they see what it restored.
#include "Brightyard/Models/LevelInfo.h"
#include "Brightyard/Models/SaveData.h"

namespace Brightyard::Manager {

class GameManager;

class YardSetUp {
public:
    // The starting batteries of a level without saved progress: these for any yard, ...
    static constexpr int BatteriesForAYard = 5;
    // ... more for a fresh car wash (the water producer's price) ...
    static constexpr int BatteriesForCarWashing = 3;
    // ... and more for a fresh wall (the paint producer's).
    static constexpr int BatteriesForWallPainting = 2;

    static void Apply(GameManager& manager, const Models::SaveData& data);
    // The batteries on the starting stack of the level without saved progress.
    static int FreshBatteries(const Models::LevelInfo& level);
    // The level's environment: the floor's and the fog's colours and its decoration shown.
    static void ApplyEnvironment(const GameManager& manager);
};

}  // namespace Brightyard::Manager
