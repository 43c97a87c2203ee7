#pragma once
// What a session starts from in its data folder, as one line: the progress record, the debug
// run's record and the preferences (level, sound), each by a hash of its bytes or as missing.
// A replay from another starting folder would play another yard, so a record keeps this and
// a replay compares it.
#include <string>

namespace Brightyard::App {

class StartingData {
public:
    // Of the data folder set now (DataFolder's override or the user's).
    static std::string Describe();
};

}  // namespace Brightyard::App
