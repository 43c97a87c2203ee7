#pragma once
// A clickable element: a press and a release over it (the top-most UI hit being it or one
// of its children) invoke onClick: the methods bound in data, then the listeners code added.
// The UI service detects clicks from the pointer; Click() runs them directly.
#include <functional>

#include "Engine/Core/Component.h"
#include "Engine/Data/Event.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::UI {

class Button : public Core::Component {
public:
    static void Declare(Data::TypeDeclaration<Button>& type);

    bool interactable = true;
    Data::Event<> onClick;

    void AddListener(std::function<void()> listener) { onClick.AddListener(std::move(listener)); }
    // Nothing happens while not interactable or not active and enabled.
    void Click();
};

}  // namespace Engine::UI
