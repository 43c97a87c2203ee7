/*
 * Has the C++ ABI demangle the name into a malloc'd buffer, which the unique_ptr frees, and copies
 * the input on failure.
 */
#include "Engine/Platform/DemangledName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine::Platform {

std::string DemangledName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace Engine::Platform
