#pragma once
// The base of the cleaning jobs. For now only what the level's completion rule reads.
#include "Engine/Core/Component.h"

namespace Brightyard::Gameplay::Base {

class IdleAction : public Engine::Core::Component {
public:
    // True once the job has reached its objective.
    virtual bool IsFinished() const = 0;
};

}  // namespace Brightyard::Gameplay::Base
