#pragma once
// Watches a run level by level, reading the game only: when each level starts and completes
// (in game time), which jobs it enables and how many items the player picked up in it. A level
// starts with each new game manager, that is with every load of the scene.
#include <string>

#include "Engine/Core/Ref.h"

namespace Brightyard::Manager {
class GameManager;
}

namespace Brightyard::App {

class LevelReport {
public:
    struct Level {
        int number = 0;
        std::string jobs;      // "leaves, 2 cars, wall"
        double seconds = 0.0;  // game time from its start to its completion, or so far
        int itemsMoved = 0;    // items the player picked up
        bool completed = false;
    };

    // After every frame, with the game time played so far. Returns true in the frame a level
    // completes; Last() is then that level.
    bool Observe(double seconds);

    int Completed() const { return _completed; }
    // A level is in play that has not completed (the one after the last completion, once its
    // scene has loaded).
    bool InPlay() const { return _inPlay; }
    // The level completed last, or the one in play as it stands at `seconds`.
    Level Current(double seconds) const;
    const Level& Last() const { return _last; }

    static std::string Describe(const Level& level);

private:
    void Start(const Manager::GameManager& manager, double seconds);

    Engine::Core::Ref<const Manager::GameManager> _manager;
    Level _level;  // the level in play
    Level _last;
    double _startSeconds = 0.0;
    int _carried = 0;
    int _completed = 0;
    bool _inPlay = false;
};

}  // namespace Brightyard::App
