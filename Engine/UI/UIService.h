#pragma once
// Turns the pointer into UI clicks once per frame, after OnFrame: the button under a press
// is clicked when the pointer is released over it again. Runs headless as well as windowed.
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"

namespace Engine::UI {

class UIService : public Core::Service {
public:
    // Hits a press may find before the list ever grows.
    static constexpr size_t kHitRoom = 64;

    UIService() { _hits.reserve(kHitRoom); }
    void Animate(float deltaTime) override;
    // A stopped game's buttons (the pause panel's) still click.
    void PausedFrame() override { Clicks(); }
    void SceneLoaded(Core::Scene& scene) override;
    // Whether the pointer's last press landed on a UI raycast target.
    bool PressStartedOverUI() const { return _pressOverUI; }

    // The button owning the top-most hit at a screen point, if any.
    static Button* ButtonAt(const Math::Vector2& screenPoint, std::vector<RayHit>& hits);

private:
    void Clicks();

    std::vector<RayHit> _hits;
    Core::Ref<Button> _pressed;
    bool _pressOverUI = false;
};

}  // namespace Engine::UI
