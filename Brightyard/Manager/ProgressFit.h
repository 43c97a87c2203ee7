#pragma once
// Whether a progress record fits the yard it is about to be applied to: a record that reads
// well may still hold what this yard cannot. It must be of the level played (or of no level,
// as older records are); its stacks within their stacks' room, its deliveries within what was
// asked for, its stations, cars and collected leaves within the level's counts, its leaves on
// their lawn and enough of them left to finish, its pictures of their pictures' sizes. The
// first field that does not fit is named, with why, so that the record is refused in one
// warning.
#include <optional>
#include <string>

#include "Brightyard/Models/SaveData.h"

namespace Brightyard::Manager {

class GameManager;

class ProgressFit {
public:
    struct Misfit {
        std::string field;
        std::string why;
    };

    // None when the record fits the manager's yard and level.
    static std::optional<Misfit> Check(const Models::SaveData& data, const GameManager& manager);
};

}  // namespace Brightyard::Manager
