/*
 * Pushes a level number and a progress value straight into whichever labels and bar image are set.
 * The stored values change even when no widget is there to show them.
 */
#include "Hollowpine/Scripts/UI/Game/LevelProgressBar.h"

#include <string>

#include "Engine/Data/Components.h"
#include "Engine/Math/Scalar.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Hollowpine/Scripts/UI/Game/ProgressBar.h"

namespace Hollowpine::Scripts::UI::Game {

void LevelProgressBar::SetLevel(const int level) {
    _level = level;
    // The level is shown as given, with no lower limit; 7 puts 7 and 8 in the two labels.
    if (_currentLevelText) _currentLevelText->SetText(std::to_string(level));
    // Widened so the level after the largest int is still a number.
    if (_nextLevelText) _nextLevelText->SetText(std::to_string(static_cast<long long>(level) + 1));
}

void LevelProgressBar::SetProgress(const float progress) {
    // Clamped before use so the stored value, the label and the bar agree: 1.3 becomes 1, reads
    // 100% and fills the bar.
    _progress = Engine::Math::Scalar::Clamp01(progress);
    if (_progressText) _progressText->SetText(ProgressBar::PercentText(_progress));
    if (_progressImage) _progressImage->SetFillAmount(_progress);
}

void LevelProgressBar::Declare(Engine::Data::TypeDeclaration<LevelProgressBar>& type) {
    type.Field("_currentLevelText", &LevelProgressBar::_currentLevelText)
        .Field("_nextLevelText", &LevelProgressBar::_nextLevelText)
        .Field("_progressText", &LevelProgressBar::_progressText)
        .Field("_progressImage", &LevelProgressBar::_progressImage)
        .State("_level", &LevelProgressBar::_level)
        .State("_progress", &LevelProgressBar::_progress);
}

}  // namespace Hollowpine::Scripts::UI::Game

ENGINE_COMPONENT(Hollowpine::Scripts::UI::Game::LevelProgressBar);
