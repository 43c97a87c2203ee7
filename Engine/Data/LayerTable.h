#pragma once
// The game's layer names as data (assets/config/layers.json), applied before a scene loads so
// scene files and queries can name layers ("Prop").
#include <string>
#include <vector>

namespace Engine::Data {

template <class T>
class TypeDeclaration;

struct LayerTable {
    struct Entry {
        static void Declare(TypeDeclaration<Entry>& type);
        int layer = 0;
        std::string name;
    };
    static void Declare(TypeDeclaration<LayerTable>& type);

    std::vector<Entry> layers;

    // Names the layers of the table at `assetPath`; false, with one error line, when the file is
    // unusable or an entry is out of range (the other entries still apply).
    static bool Apply(const std::string& assetPath);
};

}  // namespace Engine::Data
