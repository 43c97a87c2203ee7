#pragma once
// A plain progress bar: writing Progress clamps it to 0..1, shows "{0}%" at once (rounded up)
// and glides the bar's fill to it over 0.3 s. Text and image are both optional.
#include <string>

#include "Engine/Core/Ref.h"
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

class ProgressBar : public UIObject, public Interfaces::IProgressBar {
public:
    static void Declare(Engine::Data::TypeDeclaration<ProgressBar>& type);

    static constexpr float FillDuration = 0.3f;

    Engine::Core::Ref<Engine::UI::Text> progressText;
    Engine::Core::Ref<Engine::UI::Image> progressImage;  // filled

    float Progress() const override { return _progress; }
    void SetProgress(float progress) override;

    // "{0}%" with the progress times 100 rounded up (0.451 shows 46%, 0.3 shows 30%); shared
    // with the level progress bar.
    static std::string PercentText(float progress);

private:
    float _progress = 0.0f;
};

}  // namespace Hollowpine::Scripts::UI::Game
