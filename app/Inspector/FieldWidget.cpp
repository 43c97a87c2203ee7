/*
 * Draws a field as a table row with Dear ImGui and sends what the user changes back through its
 * editor. Row draws the name and calls Value, which draws the widget and leaves the numeric and
 * colour kinds to Numbers. Both return true when an edit was tried and then set whether it was
 * refused. The field is read anew on each draw, so what this code carries from one frame to the
 * next is the Refusal its caller passes in.
 */
#include "app/Inspector/FieldWidget.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <cmath>

namespace Brightyard::App::Inspector {

using Widget = FieldEditor::Widget;

namespace {

// Long values (lists of pixels) are cut: the dump has them whole.
constexpr size_t kShownJson = 240;
// Past this a list is no longer edited as one line of text.
constexpr size_t kEditedJson = 4096;
const ImVec4 kRefusedColour{1.0f, 0.45f, 0.4f, 1.0f};

void ShownOnly(const FieldEditor& editor) {
    std::string json = editor.Json();
    if (json.size() > kShownJson) json = json.substr(0, kShownJson) + " ...";
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // Passed as an argument and not as the format, since the value may hold percent signs.
    ImGui::TextWrapped("%s", json.c_str());
    ImGui::PopStyleColor();
}

}  // namespace

bool FieldWidget::Numbers(const FieldEditor& editor, bool& refused, std::string& error) {
    FieldEditor::Numbers numbers = editor.ReadNumbers();
    const Widget kind = editor.Kind();
    bool changed = false;
    if (kind == Widget::Colour || kind == Widget::ByteColour) {
        // The colour widget works in 0 to 1, so byte channels are scaled down for it and back up
        // afterwards: 128 becomes about 0.502 and returns as 128.
        const double scale = kind == Widget::ByteColour ? 255.0 : 1.0;
        float channels[4];
        for (size_t i = 0; i < 4; ++i)
            channels[i] = static_cast<float>(numbers.values[i] / scale);
        // Game colours may lie outside 0..1 and are kept so.
        const ImGuiColorEditFlags flags = kind == Widget::Colour
                                              ? ImGuiColorEditFlags_Float | ImGuiColorEditFlags_HDR
                                              : ImGuiColorEditFlags_Uint8;
        changed = ImGui::ColorEdit4("##value", channels, flags);
        // The trip through float can leave a byte a hair off its whole number, which SetNumbers
        // would refuse, hence the rounding.
        for (size_t i = 0; i < 4; ++i)
            numbers.values[i] = kind == Widget::ByteColour ? std::round(channels[i] * scale)
                                                           : static_cast<double>(channels[i]);
    } else {
        const Engine::Data::NumberRange* range = editor.Range();
        const bool whole = kind == Widget::Integer || kind == Widget::IntVector;
        // The change per pixel of dragging: at 0.2 a whole number moves by one every five pixels.
        const double speed = whole ? 0.2 : (kind == Widget::Rotation ? 0.5 : 0.01);
        // Drags stop at the declared bounds; a value typed past them is refused below.
        changed = ImGui::DragScalarN("##value", ImGuiDataType_Double, numbers.values.data(),
                                     numbers.count, static_cast<float>(speed),
                                     range ? &range->min : nullptr, range ? &range->max : nullptr,
                                     whole ? "%.0f" : "%.3f");
        // A fraction goes to the nearest whole number, 2.5 to 3, because SetNumbers refuses
        // fractions for these kinds.
        if (whole) {
            for (double& value : numbers.values)
                value = std::round(value);
        }
    }
    if (changed) refused = !editor.SetNumbers(numbers, error);
    return changed;
}

bool FieldWidget::Value(const FieldEditor& editor, bool& refused, std::string& error) {
    switch (editor.Kind()) {
        case Widget::ReadOnly:
        case Widget::Record:
            ShownOnly(editor);
            return false;
        case Widget::Toggle: {
            bool value = editor.Toggle();
            if (!ImGui::Checkbox("##value", &value)) return false;
            refused = !editor.SetToggle(value, error);
            return true;
        }
        case Widget::Text: {
            std::string text = editor.Text();
            // Only Enter submits, so half-typed text does not reach the field.
            if (!ImGui::InputText("##value", &text, ImGuiInputTextFlags_EnterReturnsTrue))
                return false;
            refused = !editor.SetText(text, error);
            return true;
        }
        case Widget::Json: {
            std::string json = editor.Json();
            if (json.size() > kEditedJson) {
                ShownOnly(editor);
                return false;
            }
            if (!ImGui::InputText("##value", &json, ImGuiInputTextFlags_EnterReturnsTrue))
                return false;
            refused = !editor.SetJson(json, error);
            return true;
        }
        case Widget::Choice: {
            const auto& choices = editor.Choices();
            const int current = editor.Choice();
            // A number without a declared name has no entry to show, so its JSON stands in, and
            // the index -1 marks no entry below as selected.
            const std::string shown =
                current >= 0 ? choices[static_cast<size_t>(current)].name : editor.Json();
            if (!ImGui::BeginCombo("##value", shown.c_str())) return false;
            bool tried = false;
            for (size_t i = 0; i < choices.size(); ++i) {
                if (ImGui::Selectable(choices[i].name.c_str(), static_cast<int>(i) == current)) {
                    refused = !editor.SetChoice(static_cast<int>(i), error);
                    tried = true;
                }
            }
            // Needed whenever BeginCombo returned true, so the loop notes a pick and runs on
            // instead of returning from inside.
            ImGui::EndCombo();
            return tried;
        }
        default:
            return Numbers(editor, refused, error);
    }
}

void FieldWidget::Row(const FieldEditor& editor, Refusal& refusal) {
    const Engine::Data::FieldView& field = editor.Field();
    // The widgets share labels such as ##value, so the IDs tell the rows apart. The address alone
    // is not enough, as a record and its first field have the same one; the name sets them apart.
    ImGui::PushID(field.Address());
    ImGui::PushID(field.Name().c_str());
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    bool open = false;
    if (editor.Kind() == Widget::Record) {
        open = ImGui::TreeNodeEx("##record", ImGuiTreeNodeFlags_SpanFullWidth, "%s",
                                 field.Name().c_str());
    } else if (field.IsState()) {
        ImGui::TextDisabled("%s", field.Name().c_str());
    } else {
        ImGui::TextUnformatted(field.Name().c_str());
    }
    // Asks about the item drawn last, so it must stay right behind the name, whichever branch drew
    // it.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", field.Type().name.c_str());
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(-1.0f);
    bool refused = false;
    std::string error;
    if (Value(editor, refused, error)) {
        // A refused edit is said under its field until the next edit anywhere.
        refusal = refused ? Refusal{field.Address(), &field.Name(), error} : Refusal{};
    }
    if (refusal.IsOf(field)) {
        ImGui::PushStyleColor(ImGuiCol_Text, kRefusedColour);
        ImGui::TextWrapped("%s", refusal.reason.c_str());
        ImGui::PopStyleColor();
    }
    if (open) {
        // Members become rows of the same table, drawn before the two IDs are popped, so their own
        // IDs nest inside this record's. TreePop belongs only to a node that is open.
        for (const FieldEditor& member : editor.Members())
            Row(member, refusal);
        ImGui::TreePop();
    }
    ImGui::PopID();
    ImGui::PopID();
}

}  // namespace Brightyard::App::Inspector
