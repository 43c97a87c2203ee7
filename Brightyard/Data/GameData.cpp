/*
 * Binds the show duration and the colour and icon of three item kinds to their names in the asset.
 */
#include "Brightyard/Data/GameData.h"

#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Rendering/Sprite.h"

namespace Brightyard::Data {

void GameData::Declare(Engine::Data::TypeDeclaration<GameData>& type) {
    // The Range covers only the duration; the colours and sprites carry none.
    type.Field("showTargetDuration", &GameData::showTargetDuration)
        .Range(0, 60)
        .Field("batteryUiColor", &GameData::batteryUiColor)
        .Field("batterySprite", &GameData::batterySprite)
        .Field("waterUiColor", &GameData::waterUiColor)
        .Field("waterSprite", &GameData::waterSprite)
        .Field("paintUiColor", &GameData::paintUiColor)
        .Field("paintSprite", &GameData::paintSprite);
}

}  // namespace Brightyard::Data
