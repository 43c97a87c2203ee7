#pragma once
// The live yard as a progress record: the built machines and stations, every stack's kinds in
// stack order, the requirements with what was delivered so far, and the state of each job the
// level uses (leaves, car pictures, the wall's picture). The data of a job or producer the
// level does without is left unset.
#include "Brightyard/Models/SaveData.h"

namespace Brightyard::Manager {

class GameManager;

class YardRecord {
public:
    static Models::SaveData Take(const GameManager& manager);
};

}  // namespace Brightyard::Manager
