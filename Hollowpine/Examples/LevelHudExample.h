#pragma once
// Drives the level HUD example: every `beatSeconds` the progress bars gain `step`; a beat
// after they show full they start again from empty on the next level, and the count goes up
// by one every beat.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Hollowpine::Scripts::Interfaces {
class ILevelBar;
class IProgressBar;
}  // namespace Hollowpine::Scripts::Interfaces
namespace Hollowpine::Scripts::UI::Game {
class StackCount;
}

namespace Hollowpine::Examples {

class LevelHudExample : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<LevelHudExample>& type);

    std::vector<Engine::Core::Ref<Scripts::Interfaces::ILevelBar>> levelBars;
    std::vector<Engine::Core::Ref<Scripts::Interfaces::IProgressBar>> progressBars;
    Engine::Core::Ref<Scripts::UI::Game::StackCount> count;
    int level = 1;
    float step = 0.1f;
    float beatSeconds = 0.5f;

    void OnStart() override;
    void OnFrame() override;

private:
    void Show() const;

    float _progress = 0.0f;
    int _steps = 0;  // of this level
    int _beats = 0;
    float _untilBeat = 0.0f;
};

}  // namespace Hollowpine::Examples
