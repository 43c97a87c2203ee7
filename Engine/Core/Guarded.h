#pragma once
// Game code's hooks run guarded: a throw from a component's lifecycle step, a trigger or
// particle hit, or a tween's completion callback is caught and logged as one error line that
// names the object path, the component type and the message; the caller goes on with the next
// component, as if the hook had returned. A try block costs nothing until something throws.
#include <string_view>

namespace Engine::Core {

class Component;
class Object;

// Logs the exception being handled; call only from inside a catch block.
void ReportHookThrow(const Component& component, std::string_view hook) noexcept;
// The same for a callback that belongs to no component, on `object` when it has one.
void ReportCallbackThrow(const Object* object, std::string_view callback) noexcept;

template <class Hook>
void Guarded(const Component& component, const std::string_view hook, Hook&& run) noexcept {
    try {
        run();
    } catch (...) {
        ReportHookThrow(component, hook);
    }
}

}  // namespace Engine::Core
