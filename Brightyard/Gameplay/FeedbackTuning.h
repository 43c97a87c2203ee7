#pragma once
// The feedback tuning of the running game: the game data's, or one that turns every effect off
// when there is no game manager or it names none.
#include "Brightyard/Data/FeedbackData.h"

namespace Brightyard::Gameplay {

const Data::FeedbackData& FeedbackTuning();

}  // namespace Brightyard::Gameplay
