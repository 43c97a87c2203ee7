/*
 * Advances a level, a step count and a beat count on a timer and pushes the results to the HUD
 * through Show, which only reads them.
 */
#include "Hollowpine/Examples/LevelHudExample.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Hollowpine/Scripts/Interfaces/ILevelBar.h"
#include "Hollowpine/Scripts/Interfaces/IProgressBar.h"
#include "Hollowpine/Scripts/UI/Game/StackCount.h"

namespace Hollowpine::Examples {

void LevelHudExample::OnStart() {
    _untilBeat = beatSeconds;
    // Puts the starting values up at once, a whole beat before the first change.
    Show();
}

void LevelHudExample::OnFrame() {
    if (beatSeconds <= 0.0f) return;
    _untilBeat -= Engine::Core::Time::DeltaTime();
    if (_untilBeat > 0.0f) return;
    // Keeps the overshoot so beats do not drift: at 0.5 seconds, a timer at -0.02 restarts from
    // 0.48.
    _untilBeat += beatSeconds;
    ++_beats;
    // Full is shown for a whole beat before the next level starts empty.
    if (_progress >= 1.0f) {
        // With no steps, the progress worked out below is 0, so the new level and its empty bars
        // appear together.
        _steps = 0;
        ++level;
    } else {
        // With a step of 0.3 the bars show 0.3, 0.6, 0.9, then 1 in place of 1.2; the beat after
        // that changes the level.
        ++_steps;
    }
    // Counted, not summed: a sum of tenths drifts off the tenths it shows.
    _progress = std::min(1.0f, static_cast<float>(_steps) * step);
    Show();
}

void LevelHudExample::Show() const {
    for (const auto& bar : levelBars) {
        if (bar) bar->SetLevel(level);
    }
    for (const auto& bar : progressBars) {
        if (bar) bar->SetProgress(_progress);
    }
    if (count) count->SetCount(_beats);
}

void LevelHudExample::Declare(Engine::Data::TypeDeclaration<LevelHudExample>& type) {
    type.Field("levelBars", &LevelHudExample::levelBars)
        .Field("progressBars", &LevelHudExample::progressBars)
        .Field("count", &LevelHudExample::count)
        .Field("level", &LevelHudExample::level)
        .Field("step", &LevelHudExample::step)
        .Field("beatSeconds", &LevelHudExample::beatSeconds)
        .State("_progress", &LevelHudExample::_progress)
        .State("_steps", &LevelHudExample::_steps)
        .State("_beats", &LevelHudExample::_beats);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::LevelHudExample);
