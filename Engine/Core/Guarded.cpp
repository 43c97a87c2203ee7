#include "Engine/Core/Guarded.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Platform/DemangledName.h"
#include "Engine/Platform/Log.h"

namespace Engine::Core {

namespace {

// The message of the exception being handled, after its type.
std::string CurrentMessage() {
    try {
        throw;
    } catch (const std::exception& error) {
        return Platform::DemangledName(typeid(error).name()) + ": " + error.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

void ReportHookThrow(const Component& component, const std::string_view hook) noexcept {
    try {
        Platform::Log::Error("{} of {} on \"{}\" threw {}", hook,
                             Platform::DemangledName(typeid(component).name()),
                             component.GetObject().Path(), CurrentMessage());
    } catch (...) {
        // Out of memory while reporting: the line is lost, the frame goes on.
    }
}

void ReportCallbackThrow(const Object* object, const std::string_view callback) noexcept {
    try {
        Platform::Log::Error("{} on \"{}\" threw {}", callback,
                             object ? object->Path() : std::string("no object"), CurrentMessage());
    } catch (...) {
    }
}

}  // namespace Engine::Core
