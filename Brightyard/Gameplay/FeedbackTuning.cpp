/*
 * Looks the tuning up through the game manager on each call, with a default-built static as the
 * fallback, so the returned reference never points at a temporary.
 */
#include "Brightyard/Gameplay/FeedbackTuning.h"

#include "Brightyard/Data/GameData.h"
#include "Brightyard/Manager/GameManager.h"

namespace Brightyard::Gameplay {

const Data::FeedbackData& FeedbackTuning() {
    static const Data::FeedbackData kNone;
    const auto* manager = Manager::GameManager::Instance();
    const Data::GameData* data = manager ? manager->gameData.get() : nullptr;
    return data && data->feedback ? *data->feedback : kNone;
}

}  // namespace Brightyard::Gameplay
