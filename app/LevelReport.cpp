/*
 * Turns frame-by-frame looks at the game manager into one record per level. Observe opens a record
 * when it meets a new manager whose timer runs, adds up pickups while the level is in play, and
 * closes the record when the timer stops. The followed manager, the play flag and the last carried
 * count link one call to the next, so calls must come in time order.
 */
#include "app/LevelReport.h"

#include <cstdio>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Models/LevelInfo.h"

namespace Brightyard::App {

namespace {

std::string JobsOf(const Models::LevelInfo& level) {
    std::string jobs;
    const auto add = [&jobs](const std::string& job) { jobs += (jobs.empty() ? "" : ", ") + job; };
    if (level.isCleaningLeavesEnabled) add("leaves");
    if (level.isWashingCarsEnabled)
        add(std::to_string(level.washingCarCount) +
            (level.washingCarCount == 1 ? " car" : " cars"));
    if (level.isWallPaintingEnabled) add("wall");
    return jobs.empty() ? "no jobs" : jobs;
}

int CarriedCount(const Manager::GameManager& manager) {
    const Gameplay::Player* player = manager.player.Get();
    const Gameplay::Areas::StackArea* carried = player ? player->inventory.Get() : nullptr;
    return carried ? carried->Count() : 0;
}

}  // namespace

void LevelReport::Start(const Manager::GameManager& manager, const double seconds) {
    _manager = &manager;
    _level = Level{};
    _level.number = manager.CurrentLevel();
    _level.jobs = JobsOf(manager.Level());
    _startSeconds = seconds;
    // Items already in hand at the start are the baseline and do not count as moved.
    _carried = CarriedCount(manager);
    _inPlay = true;
}

bool LevelReport::Observe(const double seconds) {
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    if (!manager) return false;
    // The play timer runs from the level's start to its completion hand-over. A new manager
    // is a new load of the scene, whose level starts with its first frame.
    const bool running = manager->GameTimer().IsRunning();
    if (_manager.Get() != manager) {
        // The new manager is not remembered yet, so the next call tries again.
        if (!running) return false;
        Start(*manager, seconds);
    }
    // After a completion the same manager stays followed but out of play, which keeps its level
    // from being counted twice.
    if (!_inPlay) return false;
    const int carried = CarriedCount(*manager);
    // Just the rises count: a stack going 2, 5, 3, 4 adds 3 + 1 = 4 items.
    if (carried > _carried) _level.itemsMoved += carried - _carried;
    _carried = carried;
    // Checked after the pickups, so those of the closing frame are still in the record.
    if (running) return false;
    _level.seconds = seconds - _startSeconds;
    _level.completed = true;
    _last = _level;
    _inPlay = false;
    ++_completed;
    return true;
}

LevelReport::Level LevelReport::Current(const double seconds) const {
    if (!_inPlay) return _last;
    Level level = _level;
    level.seconds = seconds - _startSeconds;
    return level;
}

std::string LevelReport::Describe(const Level& level) {
    char line[160];
    std::snprintf(line, sizeof line, "Level %d [%s]: %s %.1f s of game time, %d items moved",
                  level.number, level.jobs.c_str(),
                  level.completed ? "completed in" : "NOT completed after", level.seconds,
                  level.itemsMoved);
    return line;
}

}  // namespace Brightyard::App
