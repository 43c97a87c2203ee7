#pragma once
// Whether a progress record fits the yard it is about to be applied to: a record that reads
// well may still hold what this yard cannot (a picture of another size). The first field that
// does not fit is named, with why, so that the record can be refused in one warning.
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
