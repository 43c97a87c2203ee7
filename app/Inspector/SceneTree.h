#pragma once
// The inspector's tree of the live scene: every object under its parent, inactive ones dimmed;
// a click selects one. The selection is a checked reference: a destroyed object, or a scene
// loaded anew, leaves nothing selected.
#include <string_view>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"

namespace Brightyard::App::Inspector {

class SceneTree {
public:
    void Draw(const Engine::Core::Scene& scene);
    Engine::Core::Object* Selected() const { return _selected.Get(); }
    void Select(Engine::Core::Object* object) { _selected = object; }
    // Selects the object the scene dump names by `path`; false when there is none.
    bool SelectPath(const Engine::Core::Scene& scene, std::string_view path);

private:
    void Node(Engine::Core::Object& object);

    Engine::Core::Ref<Engine::Core::Object> _selected;
    bool _reveal = false;
};

}  // namespace Brightyard::App::Inspector
