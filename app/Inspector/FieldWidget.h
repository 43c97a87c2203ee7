#pragma once
// One declared field drawn as the widget its FieldEditor names (a checkbox, drags, a colour, a
// text box, a list of names), inside the inspector's window; state and what cannot be edited
// drawn as dimmed JSON. Nested records open to their own fields.
#include <string>

#include "app/Inspector/FieldEditor.h"

namespace Brightyard::App::Inspector {

class FieldWidget {
public:
    // The last refused edit, shown under the field it was made on.
    struct Refusal {
        const void* field = nullptr;        // the field's address in its instance
        const std::string* name = nullptr;  // its declaration's name: a record and its first
                                            // field share an address
        std::string reason;

        bool IsOf(const Engine::Data::FieldView& view) const {
            return field == view.Address() && name == &view.Name();
        }
    };

    // Draws the field as one row of the current two-column table.
    static void Row(const FieldEditor& editor, Refusal& refusal);

private:
    // Draws the value's widget; true when an edit was tried, its failure in `error`.
    static bool Value(const FieldEditor& editor, bool& refused, std::string& error);
    static bool Numbers(const FieldEditor& editor, bool& refused, std::string& error);
};

}  // namespace Brightyard::App::Inspector
