/*
 * Draws the selected object with ImGui widgets that are rebuilt from the live object in each
 * frame. Each widget edits a local copy, and the setter is called only when the widget reports a
 * change, so an untouched value is never written back over what the game does. Draw lays out the
 * header, the transform and then the components, whose field rows come from FieldEditor and
 * FieldWidget.
 */
#include "app/Inspector/ObjectPanel.h"

#include <imgui.h>

#include <string>
#include <typeinfo>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/SceneDump.h"

namespace Brightyard::App::Inspector {

void ObjectPanel::Header(Engine::Core::Object& object) {
    bool active = object.ActiveSelf();
    if (ImGui::Checkbox("##active", &active)) object.SetActive(active);
    ImGui::SameLine();
    ImGui::TextUnformatted(object.Name().c_str());
    const std::string path = Engine::Data::SceneDump::PathOf(object);
    const std::string& layer = Engine::Core::Layers::LayerToName(object.Layer());
    ImGui::TextDisabled("%s", path.c_str());
    // An empty tag shows as a dash, and a layer without a name shows its number. The temporary
    // string from to_string lives until the whole call ends, so its c_str() is still valid here.
    ImGui::TextDisabled("tag %s, layer %s", object.Tag().empty() ? "-" : object.Tag().c_str(),
                        layer.empty() ? std::to_string(object.Layer()).c_str() : layer.c_str());
}

void ObjectPanel::Placement(Engine::Core::Transform& transform) {
    Engine::Math::Vector3 position = transform.LocalPosition();
    // DragFloat3 writes three floats starting at x, so Vector3 must keep x, y and z next to each
    // other. The last argument is the change per pixel dragged: 20 pixels move the object by 1.
    if (ImGui::DragFloat3("position", &position.x, 0.05f)) transform.SetLocalPosition(position);
    Engine::Math::Vector3 angles = transform.LocalEulerAngles();
    if (ImGui::DragFloat3("rotation", &angles.x, 0.5f)) transform.SetLocalEulerAngles(angles);
    Engine::Math::Vector3 scale = transform.LocalScale();
    if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) transform.SetLocalScale(scale);
}

void ObjectPanel::Component(Engine::Core::Component& component) {
    const Engine::Data::ComponentType* type = Engine::Data::Components::TypeOf(component);
    const auto& dynamic = component;  // typeid of a plain reference: no side effect
    const std::string name =
        type ? type->Name()
             : Engine::Data::DemangledName(typeid(dynamic).name()) + " (fields not declared)";
    // The address keeps two components of the same type apart; without it their headers and
    // "##enabled" boxes would share one ID.
    ImGui::PushID(&component);
    const bool open = ImGui::CollapsingHeader(
        name.c_str(), ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_AllowItemOverlap);
    // Puts the checkbox at the right end of the header's line, one frame height in from the edge.
    // With 500 available, the cursor at 8 and a frame height of 19, it starts at 489. The header's
    // AllowItemOverlap flag lets the box take clicks there.
    ImGui::SameLine(ImGui::GetContentRegionAvail().x + ImGui::GetCursorPosX() -
                    ImGui::GetFrameHeight());
    bool enabled = component.Enabled();
    if (ImGui::Checkbox("##enabled", &enabled)) component.SetEnabled(enabled);
    // Without a declared type there are no fields to list, so such a component gets only its name
    // and enabled box.
    if (open && type) {
        const ImGuiTableFlags flags =
            ImGuiTableFlags_Resizable | ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV;
        if (ImGui::BeginTable("fields", 2, flags)) {
            ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthStretch, 0.4f);
            ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch, 0.6f);
            // The rows share the panel's one _refusal, which outlives the frame because it is a
            // member.
            for (const FieldEditor& editor : FieldEditor::Of(component))
                FieldWidget::Row(editor, _refusal);
            ImGui::EndTable();
        }
    }
    ImGui::PopID();
}

void ObjectPanel::Draw(Engine::Core::Object& object) {
    // Scopes widget state to this object, so open headers and edits in progress do not carry over
    // when the selection changes.
    ImGui::PushID(&object);
    Header(object);
    if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen))
        Placement(object.GetTransform());
    for (const auto& component : object.Components()) {
        if (!component->IsDestroyed()) Component(*component);
    }
    ImGui::PopID();
}

}  // namespace Brightyard::App::Inspector
