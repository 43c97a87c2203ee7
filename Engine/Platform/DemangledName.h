#pragma once
// The compiler's name for a type made readable, for messages about types the code does not
// know by name: typeid(T).name() gives "N10Brightyard6Models15ItemRequirementE", this gives
// "Brightyard::Models::ItemRequirement".
#include <string>

namespace Engine::Platform {

// A readable name for a C++ type; the mangled name itself when it cannot be demangled.
std::string DemangledName(const char* mangled);

}  // namespace Engine::Platform
