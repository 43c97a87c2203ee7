#pragma once
// The screen panels that the level's start, completion and failure switch between, the hint
// and the level widget. Every field may be empty (unset or destroyed); uses skip it. The
// next-level and retry buttons reload the scene "Game" and kill every tween.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/UI/Game/Hint.h"
#include "Hollowpine/Scripts/UI/UIObject.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Manager {

class BaseUIManager : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<BaseUIManager>& type);

    static constexpr const char* GameSceneName = "Game";

    Engine::Core::Ref<UI::UIObject> gamePanel;
    Engine::Core::Ref<UI::UIObject> levelCompletedPanel;
    Engine::Core::Ref<UI::UIObject> levelFailedPanel;
    Engine::Core::Ref<UI::Game::Hint> gameHint;
    // Used only when it is an ILevelBar.
    Engine::Core::Ref<UI::UIObject> levelBar;

    static BaseUIManager* Instance();

    // Registers this manager; derived managers call it first.
    void OnCreate() override;

    virtual void OnNextButtonClick();
    virtual void OnRetryButtonClick();

private:
    void ReloadGame();
};

}  // namespace Hollowpine::Scripts::Manager
