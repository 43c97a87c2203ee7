/*
 * Binds each member of a sound entry to its key in the data, giving volume a range of 0 to 1.
 */
#include "Engine/Audio/SoundEntry.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Engine::Audio {

void SoundEntry::Declare(Data::TypeDeclaration<SoundEntry>& type) {
    type.Field("name", &SoundEntry::name)
        .Field("file", &SoundEntry::file)
        .Field("volume", &SoundEntry::volume)
        .Range(0, 1)
        .Field("loop", &SoundEntry::loop);
}

}  // namespace Engine::Audio
