/*
 * Keeps one registered UI manager and turns the next-level and retry buttons into a scene reload.
 * Creating a manager registers it, and both buttons then go through the same reload, which passes
 * no level along.
 */
#include "Hollowpine/Scripts/Manager/BaseUIManager.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Tween/Tweens.h"

namespace Hollowpine::Scripts::Manager {

namespace {

Engine::Core::Ref<BaseUIManager> registered;

}  // namespace

BaseUIManager* BaseUIManager::Instance() {
    return registered.Get();
}

void BaseUIManager::OnCreate() {
    // The manager created last wins; a derived class that skips this call is not registered.
    registered = this;
}

void BaseUIManager::OnNextButtonClick() {
    ReloadGame();
}

void BaseUIManager::OnRetryButtonClick() {
    ReloadGame();
}

void BaseUIManager::ReloadGame() {
    Engine::Core::Runtime::Instance().RequestScene(GameSceneName);
    Engine::Tween::Tweens::KillAll(false);
}

}  // namespace Hollowpine::Scripts::Manager

void Hollowpine::Scripts::Manager::BaseUIManager::Declare(
    Engine::Data::TypeDeclaration<BaseUIManager>& type) {
    // The button entries point at virtual methods, so calling through them runs a derived
    // override.
    type.Field("gamePanel", &BaseUIManager::gamePanel)
        .Field("levelCompletedPanel", &BaseUIManager::levelCompletedPanel)
        .Field("levelFailedPanel", &BaseUIManager::levelFailedPanel)
        .Field("gameHint", &BaseUIManager::gameHint)
        .Field("levelBar", &BaseUIManager::levelBar)
        .Method("OnNextButtonClick", &BaseUIManager::OnNextButtonClick)
        .Method("OnRetryButtonClick", &BaseUIManager::OnRetryButtonClick);
}
