/*
 * Runs a controller's once-only start effects on its first move, and passes moves and stops on to
 * the hooks the derived class supplies.
 */
#include "Hollowpine/Scripts/Gameplay/Controls/Movement.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Hollowpine/Scripts/Manager/BaseGameManager.h"
#include "Hollowpine/Scripts/Manager/BaseUIManager.h"

namespace Hollowpine::Scripts::Gameplay::Controls {

void Movement::Move() {
    if (!_firstTouch) {
        const Manager::BaseUIManager* ui = Manager::BaseUIManager::Instance();
        if (ui && ui->gameHint) ui->gameHint->GetObject().SetActive(false);
        if (Manager::BaseGameManager* game = Manager::BaseGameManager::Instance())
            game->RestartGameTimer();
        // Set before OnFirstMove, so a hook that itself calls Move goes straight to OnMove instead
        // of restarting the timer.
        _firstTouch = true;
        OnFirstMove();
    }
    OnMove();
}

void Movement::Stop() {
    OnStop();
}

void Movement::Declare(Engine::Data::TypeDeclaration<Movement>& type) {
    type.State("FirstTouch", &Movement::_firstTouch);
}

}  // namespace Hollowpine::Scripts::Gameplay::Controls
