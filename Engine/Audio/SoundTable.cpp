/*
 * Declares the sound table's data keys with their ranges and attaches a check to the sound list.
 * The check stops at the first broken rule and leaves its reason in `why`, which is untouched on
 * success. An empty list passes.
 */
#include "Engine/Audio/SoundTable.h"

#include <set>

#include "Engine/Data/TypeDeclaration.h"

namespace Engine::Audio {

namespace {

bool NamesHold(const SoundTable& table, std::string& why) {
    // The limit is inclusive: 256 sounds pass and 257 fail, before any name is looked at.
    if (table.sounds.size() > static_cast<size_t>(SoundTable::kMaxSounds)) {
        why = "more than " + std::to_string(SoundTable::kMaxSounds) + " sounds";
        return false;
    }
    std::set<std::string, std::less<>> seen;
    for (const SoundEntry& entry : table.sounds) {
        if (entry.name.empty()) {
            why = "a sound has no name";
            return false;
        }
        // The insert reports false when the name is already in the set. Comparison is exact, so
        // "Hit" and "hit" count as two names.
        if (!seen.insert(entry.name).second) {
            why = "the name \"" + entry.name + "\" is given twice";
            return false;
        }
    }
    return true;
}

}  // namespace

void SoundTable::Declare(Data::TypeDeclaration<SoundTable>& type) {
    type.Field("sampleRate", &SoundTable::sampleRate)
        .Range(8000, 48000)
        .Field("bufferFrames", &SoundTable::bufferFrames)
        .Range(64, 8192)
        .Field("voices", &SoundTable::voices)
        .Range(1, kMaxVoices)
        .Field("fadeSeconds", &SoundTable::fadeSeconds)
        .Range(0, 1)
        .Field("masterVolume", &SoundTable::masterVolume)
        .Range(0, 1)
        .Field("vibrationStrength", &SoundTable::vibrationStrength)
        .Range(0, 1)
        .Field("vibrationSeconds", &SoundTable::vibrationSeconds)
        .Range(0, 1)
        .Field("sounds", &SoundTable::sounds)
        .Check("sounds", &NamesHold);
}

}  // namespace Engine::Audio
