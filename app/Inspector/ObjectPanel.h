#pragma once
// The inspector's view of the selected object: its name, active flag, tag, layer and local
// transform, then each component with its enabled flag and every declared field, live, the
// configuration fields editable.
#include "Engine/Core/Object.h"
#include "app/Inspector/FieldWidget.h"

namespace Brightyard::App::Inspector {

class ObjectPanel {
public:
    void Draw(Engine::Core::Object& object);

private:
    static void Header(Engine::Core::Object& object);
    static void Placement(Engine::Core::Transform& transform);
    void Component(Engine::Core::Component& component);

    FieldWidget::Refusal _refusal;
};

}  // namespace Brightyard::App::Inspector
