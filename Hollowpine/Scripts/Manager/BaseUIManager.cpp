#include "Hollowpine/Scripts/Manager/BaseUIManager.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Tween/Tweens.h"

namespace Hollowpine::Scripts::Manager {

namespace {

Engine::Core::Ref<BaseUIManager> registered;

}  // namespace

BaseUIManager* BaseUIManager::Instance() {
    return registered.Get();
}

void BaseUIManager::Awake() {
    registered = this;
}

void BaseUIManager::OnNextButtonClick() {
    ReloadGame();
}

void BaseUIManager::OnRetryButtonClick() {
    ReloadGame();
}

void BaseUIManager::ReloadGame() {
    Engine::Core::Runtime::Instance().LoadScene(GameSceneName);
    Engine::Tween::Tweens::KillAll(false);
}

}  // namespace Hollowpine::Scripts::Manager
