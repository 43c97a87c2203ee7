#pragma once
// A clickable element: a press and a release over it (the top-most UI hit being it or one
// of its children) call its listeners in the order they were added. The UI service detects
// clicks from the pointer; Click() runs them directly.
#include <functional>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine::UI {

class Button : public Core::Component {
public:
    bool interactable = true;

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }
    // Nothing happens while not interactable or not active and enabled.
    void Click();

private:
    std::vector<std::function<void()>> _listeners;
};

}  // namespace Engine::UI
