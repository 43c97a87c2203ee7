#pragma once
// What tells one build of the game from another: a hash of the running executable's bytes,
// so any change to the code (or its compiler, or its options) makes a new stamp. Where the
// executable cannot be read (a browser), the compile time stands in.
#include <string>

namespace Brightyard::App {

class BuildStamp {
public:
    // Computed once, on first use.
    static const std::string& Current();
};

}  // namespace Brightyard::App
