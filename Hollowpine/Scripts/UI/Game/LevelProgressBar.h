#pragma once
// The level widget with a bar: Level shows the level and the next one, Progress (clamped to
// 0..1) shows "{0}%" rounded up and fills the bar at once. Every label and the bar are
// optional.
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/Interfaces/ILevelBar.h"
#include "Hollowpine/Scripts/Interfaces/IProgressBar.h"
#include "Hollowpine/Scripts/UI/UIObject.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::UI::Game {

class LevelProgressBar : public UIObject,
                         public Interfaces::ILevelBar,
                         public Interfaces::IProgressBar {
public:
    static void Declare(Engine::Data::TypeDeclaration<LevelProgressBar>& type);

    Engine::Core::Ref<Engine::UI::Text> _currentLevelText;
    Engine::Core::Ref<Engine::UI::Text> _nextLevelText;
    Engine::Core::Ref<Engine::UI::Text> _progressText;
    Engine::Core::Ref<Engine::UI::Image> _progressImage;  // filled

    int Level() const override { return _level; }
    void SetLevel(int level) override;
    float Progress() const override { return _progress; }
    void SetProgress(float progress) override;

private:
    int _level = 0;
    float _progress = 0.0f;
};

}  // namespace Hollowpine::Scripts::UI::Game
