/*
 * Ties the shadow settings' fields to their names and limits in the data file, and loads a whole
 * record through that declaration.
 */
#include "Engine/Rendering/ShadowSettings.h"

#include "Engine/Data/Assets.h"
#include "Engine/Data/TypeDeclaration.h"

namespace Engine::Rendering {

// Each Range bounds the Field named just before it, so the pairs must stay together when fields
// are added; `enabled` has none.
void ShadowSettings::Declare(Data::TypeDeclaration<ShadowSettings>& type) {
    type.Field("enabled", &ShadowSettings::enabled)
        .Field("mapSize", &ShadowSettings::mapSize)
        .Range(64, 4096)
        .Field("depthBias", &ShadowSettings::depthBias)
        .Range(0, 10)
        .Field("normalOffset", &ShadowSettings::normalOffset)
        .Range(0, 10)
        .Field("softness", &ShadowSettings::softness)
        .Range(0, 8)
        .Field("strength", &ShadowSettings::strength)
        .Range(0, 1)
        .Field("distance", &ShadowSettings::distance)
        .Range(1, 1000)
        .Field("receiverHeight", &ShadowSettings::receiverHeight)
        .Range(0, 100)
        .Field("casterReach", &ShadowSettings::casterReach)
        .Range(0, 1000);
}

bool ShadowSettings::Load(const std::string& path, ShadowSettings& out, std::string& error) {
    // Read into a local first, so a file that fails halfway leaves plain defaults in `out`, not a
    // mixture.
    ShadowSettings read;
    if (!Data::Assets::ReadRecordFile(path, Data::RecordOf<ShadowSettings>(), &read, error)) {
        out = ShadowSettings{};
        return false;
    }
    out = read;
    return true;
}

}  // namespace Engine::Rendering
