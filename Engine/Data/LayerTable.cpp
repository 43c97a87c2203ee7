/*
 * Turns a data file of layer numbers and names into the names held by Core::Layers. The
 * declarations bind JSON keys to fields, Assets::Load builds the table from them, and Apply then
 * passes the valid entries on in file order.
 */
#include "Engine/Data/LayerTable.h"

#include "Engine/Core/Layers.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Platform/Log.h"

namespace Engine::Data {

void LayerTable::Entry::Declare(TypeDeclaration<Entry>& type) {
    type.Field("layer", &Entry::layer).Field("name", &Entry::name);
}

void LayerTable::Declare(TypeDeclaration<LayerTable>& type) {
    type.Field("layers", &LayerTable::layers);
}

bool LayerTable::Apply(const std::string& assetPath) {
    std::string error;
    const std::shared_ptr<const LayerTable> table = Assets::Load<LayerTable>(assetPath, error);
    if (!table) {
        Platform::Log::Error("Layer names not loaded: {}", error);
        return false;
    }
    bool applied = true;
    for (const Entry& entry : table->layers) {
        // An entry that omits its name keeps the default empty string and is refused here. The
        // range test runs before SetName, so only 0 to kCount - 1 reaches it.
        if (entry.layer < 0 || entry.layer >= Core::Layers::kCount || entry.name.empty()) {
            Platform::Log::Error("{}: layer {} \"{}\" is not a layer 0..31 with a name", assetPath,
                                 entry.layer, entry.name);
            applied = false;
            continue;
        }
        Core::Layers::SetName(entry.layer, entry.name);
    }
    return applied;
}

}  // namespace Engine::Data
