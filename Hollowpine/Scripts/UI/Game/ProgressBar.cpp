/*
 * Shows a progress value as a percentage and as a bar that moves to it over FillDuration. The
 * label changes at once, so it can run ahead of the bar.
 */
#include "Hollowpine/Scripts/UI/Game/ProgressBar.h"

#include <fmt/format.h>

#include "Engine/Data/Components.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Hollowpine/Scripts/Helpers/DisplayRounding.h"

namespace Hollowpine::Scripts::UI::Game {

// Does not clamp; SetProgress passes a value already within 0 to 1. For example, 0.425 becomes
// 42.5 and reads 43%.
std::string ProgressBar::PercentText(const float progress) {
    return fmt::format("{0}%", Helpers::RoundUpForDisplay(progress * 100.0f));
}

void ProgressBar::SetProgress(const float progress) {
    _progress = Engine::Math::Scalar::Clamp01(progress);
    if (progressText) progressText->SetText(PercentText(_progress));
    if (Engine::UI::Image* image = progressImage.Get()) {
        // The newest value wins: an older fill still running would fight it.
        Engine::Tween::Tweens::Kill(static_cast<const Engine::Tween::IFillAmount&>(*image));
        // The target is the clamped value, so the bar and the label end on the same progress.
        Engine::Tween::Tweens::FillAmount(*image, _progress, FillDuration);
    }
}

void ProgressBar::Declare(Engine::Data::TypeDeclaration<ProgressBar>& type) {
    type.Field("progressText", &ProgressBar::progressText)
        .Field("progressImage", &ProgressBar::progressImage)
        .State("_progress", &ProgressBar::_progress);
}

}  // namespace Hollowpine::Scripts::UI::Game

ENGINE_COMPONENT(Hollowpine::Scripts::UI::Game::ProgressBar);
