#pragma once
// One sound of the sound table: the name code asks for, the WAV file under assets/, its volume,
// and whether it plays as a loop (started and stopped by name) or once.
#include <string>

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Audio {

struct SoundEntry {
    static void Declare(Data::TypeDeclaration<SoundEntry>& type);

    std::string name;
    std::string file;
    float volume = 1.0f;
    bool loop = false;
};

}  // namespace Engine::Audio
