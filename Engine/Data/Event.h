#pragma once
// An event set in data: a list of (component, method) bindings resolved to callables when the
// scene or prefab is built, plus listeners that code adds. Invoke calls the bindings whose
// component still lives, then the listeners, in the order they were added; it allocates nothing.
//     Engine::Data::Event<> onBuilt;                       // field
//     type.Field("onBuilt", &BuildArea::onBuilt);           // declaration
//     type.Method("Show", &Panel::Show);                    // a method bindings may name
//     "onBuilt": [{"target": "UI/BuildPanel", "method": "Show"}]
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {

template <class... Args>
class Event {
public:
    struct Binding {
        Core::Ref<Core::Component> target;
        std::string method;
        std::function<void(Args...)> call;
    };

    void Invoke(Args... args) const {
        for (const Binding& binding : _bindings) {
            if (binding.target) binding.call(args...);
        }
        for (const auto& listener : _listeners)
            listener(args...);
    }

    void AddListener(std::function<void(Args...)> listener) {
        _listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { _listeners.clear(); }

    const std::vector<Binding>& Bindings() const { return _bindings; }
    void AddBinding(Binding binding) { _bindings.push_back(std::move(binding)); }
    void ClearBindings() { _bindings.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

private:
    std::vector<Binding> _bindings;
    std::vector<std::function<void(Args...)>> _listeners;
};

}  // namespace Engine::Data
