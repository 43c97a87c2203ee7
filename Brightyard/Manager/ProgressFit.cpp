#include "Brightyard/Manager/ProgressFit.h"

#include <memory>

#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/PaintingObject.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Rendering/Texture.h"

namespace Brightyard::Manager {

namespace {

using Misfit = ProgressFit::Misfit;

size_t PixelsOf(const std::shared_ptr<Engine::Rendering::Texture>& texture) {
    return texture ? static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height())
                   : 0;
}

std::optional<Misfit> Pictured(const std::string& field, const size_t saved, const size_t pixels) {
    if (saved == pixels) return std::nullopt;
    return Misfit{field,
                  std::to_string(saved) + " pixels for a picture of " + std::to_string(pixels)};
}

std::optional<Misfit> CheckWall(const Models::SaveData& data, const GameManager& manager) {
    const auto* job = manager.paintingWallAction.Get();
    const Gameplay::PaintingObject* wall = job ? job->paintingObject.Get() : nullptr;
    if (!data.paintingWallColors || !wall) return std::nullopt;
    return Pictured("paintingWallColors", data.paintingWallColors->size(),
                    PixelsOf(wall->CurrentTexture()));
}

std::optional<Misfit> CheckCars(const Models::SaveData& data, const GameManager& manager) {
    const auto* job = manager.washingCarsAction.Get();
    if (!data.washingCarsSaveDatas || !job) return std::nullopt;
    const size_t pixels = job->CarPicturePixels();
    const auto& cars = *data.washingCarsSaveDatas;
    for (size_t i = 0; i < cars.size(); ++i) {
        if (auto misfit = Pictured("washingCarsSaveDatas[" + std::to_string(i) + "].textureColors",
                                   cars[i].textureColors.size(), pixels))
            return misfit;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Misfit> ProgressFit::Check(const Models::SaveData& data, const GameManager& manager) {
    if (auto misfit = CheckWall(data, manager)) return misfit;
    return CheckCars(data, manager);
}

}  // namespace Brightyard::Manager
