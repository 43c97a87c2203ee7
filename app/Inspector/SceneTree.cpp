/*
 * Draws the scene's hierarchy by recursion and keeps the selection. Draw starts at the objects
 * without a parent, and Node goes down through the transforms' children. SelectPath only sets the
 * selection and _reveal; the following Draw opens the branches, scrolls to the object and clears
 * the flag.
 */
#include "app/Inspector/SceneTree.h"

#include <imgui.h>

#include "Engine/Core/Transform.h"
#include "Engine/Data/SceneDump.h"

namespace Brightyard::App::Inspector {

void SceneTree::Node(Engine::Core::Object& object) {
    if (object.IsDestroyed()) return;
    const auto& children = object.GetTransform().Children();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow |
                               ImGuiTreeNodeFlags_OpenOnDoubleClick |
                               ImGuiTreeNodeFlags_SpanAvailWidth;
    // A leaf has no arrow but still counts as open, so it passes through the empty loop to TreePop
    // below.
    if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    Engine::Core::Object* const selected = _selected.Get();
    if (selected == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // A selection made by path opens the branches down to it once.
    if (_reveal && selected && selected != &object &&
        selected->GetTransform().IsChildOf(object.GetTransform()))
        ImGui::SetNextItemOpen(true);
    // The same test guards the pop after the node; the two must agree or ImGui's style stack goes
    // out of balance.
    if (!object.ActiveInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The object's address is the ID, so siblings with equal names stay distinct. The name goes
    // through "%s" so that a percent sign in it is not read as a format.
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.Name().c_str());
    if (!object.ActiveInHierarchy()) ImGui::PopStyleColor();
    // The selected row has just been laid out, so the scroll lands on it. Clearing the flag leaves
    // the user free to scroll and fold branches afterwards.
    if (_reveal && selected == &object) {
        ImGui::SetScrollHereY();
        _reveal = false;
    }
    // A click on the arrow folds or unfolds the branch without changing the selection.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) _selected = &object;
    if (!open) return;
    for (Engine::Core::Transform* child : children)
        Node(child->GetObject());
    // Needed only for a node that returned open, hence the early return above.
    ImGui::TreePop();
}

void SceneTree::Draw(const Engine::Core::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        // Children are reached through their parents, so starting from them here too would list
        // them twice.
        if (object->GetTransform().Parent() == nullptr) Node(*object);
    }
}

}  // namespace Brightyard::App::Inspector

namespace Brightyard::App::Inspector {

bool SceneTree::SelectPath(const Engine::Core::Scene& scene, const std::string_view path) {
    // A linear search that builds the path of each object until one matches. When none does, the
    // earlier selection stays.
    for (const auto& object : scene.Objects()) {
        if (!object->IsDestroyed() && Engine::Data::SceneDump::PathOf(*object) == path) {
            _selected = object.get();
            _reveal = true;
            return true;
        }
    }
    return false;
}

}  // namespace Brightyard::App::Inspector
