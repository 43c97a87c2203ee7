/*
 * Washes a body by copying pixels of the clean picture over the working one, with a flag per pixel
 * for those already done. OnCreate builds the working picture first and sizes the flags only once
 * both pictures are known to match. Jet hits arrive through BrushHit and direct calls through
 * Clean, and both run the same brush on the same flags.
 */
#include "Brightyard/Gameplay/CleaningObject.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Renderer.h"

namespace Brightyard::Gameplay {

using Engine::Math::Rgba8;
using Engine::Rendering::Texture;

namespace {

bool SameSize(const Texture* clean, const Texture* dirty, std::string& why) {
    // A missing picture passes as a match, because there are no sizes to compare; OnCreate tests
    // for a missing clean picture itself.
    if (!clean || !dirty ||
        (clean->Width() == dirty->Width() && clean->Height() == dirty->Height()))
        return true;
    why = "the clean picture is " + std::to_string(clean->Width()) + " x " +
          std::to_string(clean->Height()) + " but the dirty picture is " +
          std::to_string(dirty->Width()) + " x " + std::to_string(dirty->Height()) +
          "; they must be the same size";
    return false;
}

}  // namespace

void CleaningObject::OnCreate() {
    if (!CreatePicture(carRenderer.Get(), {"CleaningObject", "body", "carRenderer"})) return;
    std::string why;
    if (!cleanTexture || !SameSize(cleanTexture.get(), dirtyTexture.get(), why)) {
        // Only a surface built in code gets here: data with these faults does not load.
        Engine::Platform::Log::Error("{}: CleaningObject cannot wash: {}", GetObject().Path(),
                                     cleanTexture ? why : "it has no cleanTexture");
        return;
    }
    // Reached only when washing is possible. After an early return above the flags keep size 0,
    // which makes Clean return false, while a body with a dirty picture still shows it.
    _cleanInfos.Reset(cleanTexture->GetPixels32().size());
}

bool CleaningObject::Clean(const Engine::Math::Vector2& textureCoord, const int size,
                           const bool apply) {
    const std::span<Rgba8> pixels = _currentTexture.Pixels();
    // A picture swapped since creation no longer matches the flags: nothing to wash with.
    if (_cleanInfos.Size() == 0 || _cleanInfos.Size() != pixels.size() || !cleanTexture ||
        cleanTexture->GetPixels32().size() != pixels.size())
        return false;
    // The size tests above are what allow one index to serve the flags, the clean picture and the
    // working picture alike.
    const Rgba8* clean = cleanTexture->GetPixels32().data();
    return Brush(_cleanInfos, textureCoord, size, apply,
                 [clean, &pixels](const size_t at, const size_t count) {
                     // Copies a run to the same place it came from. In a picture 64 pixels wide, a
                     // run at 130 of 3 pixels is row 2, columns 2 to 4.
                     std::copy(clean + at, clean + at + count,
                               pixels.begin() + static_cast<long>(at));
                 });
}

Models::CleanInfo CleaningObject::CleanInfoAt(const int x, const int y) const {
    // Without a clean picture there is no size to clamp to, so a clear colour is returned before
    // any pixel is looked up.
    if (!cleanTexture) return Models::CleanInfo(Engine::Math::Colors::Clear);
    const int cx = std::clamp(x, 0, cleanTexture->Width() - 1);
    const int cy = std::clamp(y, 0, cleanTexture->Height() - 1);
    Models::CleanInfo info(cleanTexture->GetPixel(cx, cy));
    // Pixels are numbered row by row: x 10, y 2 in a picture 256 wide is flag 10 + 2 * 256 = 522.
    // The clamped coordinates are used here too, so colour and flag belong to the same pixel.
    info.isCleaned = _cleanInfos.Test(static_cast<size_t>(cx + cy * cleanTexture->Width()));
    return info;
}

Engine::Math::Vector3 CleaningObject::HitLineEnd(const Engine::Math::Vector3& /*point*/) const {
    return GetTransform().Position();
}

void CleaningObject::MakeClean() {
    if (cleanTexture) _currentTexture.CopyFrom(*cleanTexture);
}

void CleaningObject::Declare(Engine::Data::TypeDeclaration<CleaningObject>& type) {
    type.Field("carRenderer", &CleaningObject::carRenderer)
        .Field("cleanTexture", &CleaningObject::cleanTexture)
        .Field("dirtyTexture", &CleaningObject::dirtyTexture)
        .Check("cleanTexture",
               [](const CleaningObject& self, std::string& why) {
                   // The same comparison as in OnCreate, so data and surfaces built in code follow
                   // one rule and give the same message.
                   return SameSize(self.cleanTexture.get(), self.dirtyTexture.get(), why);
               })
        .State("_washingParticleSystem", &CleaningObject::_washingParticleSystem);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::CleaningObject);
